/*
 * Checks PropertyList from both ends: XML text goes through read and comes back as a QVariant
 * tree, and a QVariant map goes through writeFile and readFile and must come back with equal
 * values. A result tests false when reading or writing failed, and the reason goes into an error
 * string the caller may pass. The tests share no state, so they can run in any order.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>

using foundation::PropertyList;

TEST(PropertyListTest, ReadsEveryValueTypeInNestedDictionariesAndArrays) {
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.com/plist.dtd">
<plist version="1.0">
<dict>
	<!-- deployments -->
	<key>Staging</key>
	<dict>
		<key>baseUrl</key><string>https://staging.example.com &amp; more</string>
		<key>retries</key><integer>-42</integer>
		<key>big</key><integer>9007199254740993</integer>
		<key>ratio</key><real>2.5</real>
		<key>enabled</key><true/>
		<key>legacy</key><false/>
		<key>blob</key><data>
			AAEC
			/w==
		</data>
		<key>since</key><date>2019-03-07T10:00:00Z</date>
		<key>empty</key><string/>
	</dict>
	<key>list</key>
	<array><integer>1</integer><array/><dict/><string>x</string></array>
</dict>
</plist>)";
    QString error;
    const auto value = PropertyList::read(xml, &error);
    ASSERT_TRUE(value) << error.toStdString();
    const QVariantMap root = value->toMap();
    const QVariantMap staging = root.value(QStringLiteral("Staging")).toMap();
    EXPECT_EQ(staging.value("baseUrl"),
              QVariant(QStringLiteral("https://staging.example.com & more")));
    // toLongLong would also convert a string or a double, so the stored type is checked apart from
    // the value.
    EXPECT_EQ(staging.value("retries").typeId(), QMetaType::LongLong);
    EXPECT_EQ(staging.value("retries").toLongLong(), -42);
    // This is 2^53 + 1, the first whole number a double cannot hold: a reader that went through
    // double would give 9007199254740992.
    EXPECT_EQ(staging.value("big").toLongLong(), 9007199254740993LL);
    EXPECT_EQ(staging.value("ratio").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(staging.value("ratio").toDouble(), 2.5);
    EXPECT_EQ(staging.value("enabled"), QVariant(true));
    EXPECT_EQ(staging.value("legacy"), QVariant(false));
    // The line break and tabs in the base64 text are skipped: AAEC gives 00 01 02 and /w== gives
    // ff. The explicit length 4 is needed because the first byte is zero and would end a C string.
    EXPECT_EQ(staging.value("blob").toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
    const QDateTime since = staging.value("since").toDateTime();
    EXPECT_EQ(since.timeSpec(), Qt::UTC);
    EXPECT_EQ(since.toSecsSinceEpoch(), 1551952800);
    // An empty string element is still a value: the invalid variant that a missing key gives would
    // not compare equal.
    EXPECT_EQ(staging.value("empty"), QVariant(QString()));

    const QVariantList list = root.value(QStringLiteral("list")).toList();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].toLongLong(), 1);
    EXPECT_EQ(list[1].typeId(), QMetaType::QVariantList);
    EXPECT_EQ(list[2].typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(list[3].toString(), QStringLiteral("x"));
}

TEST(PropertyListTest, MalformedInputGivesAnErrorAndNoValue) {
    // The integer out of range is all digits but above 9223372036854775807, the largest signed
    // 64-bit value, so it must be refused and not wrapped or clamped. The dates fail on form
    // alone: a missing zone, missing seconds or a space for the T is enough.
    const struct {
        const char* why;
        QByteArray xml;
    } cases[] = {
        {"empty input", ""},
        {"not XML", "hello"},
        {"unclosed element", "<plist><dict><key>a</key><string>x</string>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"unknown element", "<plist><widget/></plist>"},
        {"integer with letters", "<plist><integer>12a</integer></plist>"},
        {"integer out of range", "<plist><integer>99999999999999999999</integer></plist>"},
        {"empty integer", "<plist><integer></integer></plist>"},
        {"real that is no number", "<plist><real>two</real></plist>"},
        {"bad base64", "<plist><data>@@@</data></plist>"},
        {"date without zone", "<plist><date>2019-03-07T10:00:00</date></plist>"},
        {"date that is no date", "<plist><date>yesterday</date></plist>"},
        {"date cut short", "<plist><date>2019-03-07T10:00Z</date></plist>"},
        {"date with a space for the T", "<plist><date>2019-03-07 10:00:00Z</date></plist>"},
        {"date at hour 24", "<plist><date>2019-03-07T24:00:00Z</date></plist>"},
        {"element inside a string", "<plist><string>a<b/></string></plist>"},
        {"text inside a dict", "<plist><dict>stray</dict></plist>"},
        {"two top-level values", "<plist><string>a</string><string>b</string></plist>"},
        {"empty plist", "<plist version=\"1.0\"/>"},
        {"true with content", "<plist><true>yes</true></plist>"},
        {"content after the document", "<plist><string>a</string></plist><plist/>"},
    };
    for (const auto& each : cases) {
        // Fresh for each case, so a reason left by the one before cannot pass for this one's.
        QString error;
        EXPECT_FALSE(PropertyList::read(each.xml, &error)) << each.why;
        EXPECT_FALSE(error.isEmpty()) << each.why;
    }
}

TEST(PropertyListTest, RefusesHostileNestingWithoutCrashing) {
    QByteArray xml = "<plist>";
    // None of the 100000 arrays is closed, so the text is malformed as well as deep; a reader that
    // recursed once per level without a limit could run out of stack before it noticed.
    for (int i = 0; i < 100000; ++i)
        xml += "<array>";
    EXPECT_FALSE(PropertyList::read(xml));
}

TEST(PropertyListTest, WrittenFilesReadBackEqual) {
    // These are values a writer could spoil: markup characters that need escaping, a zero byte,
    // and a fraction with no exact binary form.
    const QVariantMap value{
        {QStringLiteral("name"), QStringLiteral("a <b> & \"c\"")},
        {QStringLiteral("count"), 7},
        {QStringLiteral("ratio"), 0.1},
        {QStringLiteral("on"), true},
        {QStringLiteral("bytes"), QByteArray("\x00\xfe", 2)},
        {QStringLiteral("when"), QDateTime::fromSecsSinceEpoch(1551952800, Qt::UTC)},
        {QStringLiteral("nested"),
         QVariantList{QVariantMap{{QStringLiteral("k"), QStringList{"v"}}}}},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Out.plist"));
    QString error;
    ASSERT_TRUE(PropertyList::writeFile(value, path, &error)) << error.toStdString();
    const auto back = PropertyList::readFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    const QVariantMap map = back->toMap();
    EXPECT_EQ(map.value("name").toString(), value.value("name").toString());
    EXPECT_EQ(map.value("count").toLongLong(), 7);
    EXPECT_EQ(map.value("ratio").toDouble(), 0.1);
    EXPECT_EQ(map.value("on"), QVariant(true));
    EXPECT_EQ(map.value("bytes").toByteArray(), QByteArray("\x00\xfe", 2));
    EXPECT_EQ(map.value("when").toDateTime(), value.value("when").toDateTime());
    // The innermost list goes in as a QStringList and comes back as a QVariantList, because an
    // array does not record that its elements are all strings.
    EXPECT_EQ(map.value("nested").toList().value(0).toMap().value("k").toList(),
              QVariantList{QStringLiteral("v")});

    // A QUrl and an invalid variant have no property list type, so the writer must refuse them,
    // even when the value sits inside a list.
    EXPECT_FALSE(PropertyList::write(QVariant::fromValue(QUrl("http://h")), &error));
    EXPECT_FALSE(PropertyList::write(QVariantList{QVariant()}, &error));
    EXPECT_FALSE(PropertyList::readFile(folder.filePath(QStringLiteral("missing.plist")), &error));
}
