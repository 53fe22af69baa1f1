// Registering and dequeuing cells and reusable views by their class.
#include "Extensions/CollectionViewReusableView.h"
#include "Extensions/TableViewReusableView.h"
#include "Views/AssistantSearchResultCellType.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lies outside any namespace, to show that the bare name is also right when there is no qualifier
// to drop.
class GlobalCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using ui::TableViewCell::TableViewCell;
};

// Named like app cells (the app has a SettingsCell of its own), in a namespace of their own.
namespace ferrolin::testcells {

class SettingsCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using ui::TableViewCell::TableViewCell;
    // Leaves a trace for the tests: the flag tells a cell that came from its nib from one made by
    // its class alone.
    void awakeFromNib() { wokeFromNib = true; }
    bool wokeFromNib = false;
};

// A valid cell of the wrong type, registered under the identifier of SettingsCell to make the
// typed dequeue fail.
class OtherCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using ui::TableViewCell::TableViewCell;
};

// Not registered in these tests, so that dequeuing it fails.
class SectionHeader : public ui::TableViewHeaderFooterView {
    Q_OBJECT
public:
    using ui::TableViewHeaderFooterView::TableViewHeaderFooterView;
};

namespace assistant {
// Sits one namespace deeper than the others, so several qualifiers have to be dropped from its
// name. It also serves as the wrong class in a supplementary view failure.
class SenderDecoration : public ui::CollectionReusableView {
    Q_OBJECT
public:
    using ui::CollectionReusableView::CollectionReusableView;
};
} // namespace assistant

// Registered once before its nib file exists and once after, so one class shows both outcomes.
class SectionTitle : public ui::CollectionReusableView {
    Q_OBJECT
public:
    using ui::CollectionReusableView::CollectionReusableView;
    void awakeFromNib() { wokeFromNib = true; }
    bool wokeFromNib = false;
};

class PhotoCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    using ui::CollectionViewCell::CollectionViewCell;
    void awakeFromNib() { wokeFromNib = true; }
    bool wokeFromNib = false;
};

} // namespace ferrolin::testcells

namespace {

using namespace ferrolin;
using namespace ferrolin::testcells;

/// Points the main bundle at a temporary folder for one test.
class ReusableViewTest : public ::testing::Test {
protected:
    // The old value is kept first because the environment belongs to the whole process. The reload
    // comes last so that the main bundle picks up the temporary folder.
    void SetUp() override {
        previous_ = qgetenv(foundation::Bundle::resourcesEnvironmentKey);
        qputenv(foundation::Bundle::resourcesEnvironmentKey, resources.path().toUtf8());
        foundation::Bundle::reloadMain();
    }
    void TearDown() override {
        // A null QByteArray means the variable was not set, which is not the same as set but
        // empty, so it is removed again rather than written back. The reload then takes the main
        // bundle off the temporary folder before that folder is deleted with the fixture.
        if (previous_.isNull())
            qunsetenv(foundation::Bundle::resourcesEnvironmentKey);
        else
            qputenv(foundation::Bundle::resourcesEnvironmentKey, previous_);
        foundation::Bundle::reloadMain();
    }
    // Opening for writing creates the file, and nothing is written to it: for these tests its
    // presence under the right name is what counts.
    void addNib(const QString& name) {
        QFile file(resources.filePath(name + QStringLiteral(".nib")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // GoogleTest builds a new fixture for each test, so nib files added by one test are gone in
    // the next.
    QTemporaryDir resources;

private:
    QByteArray previous_;
};

TEST_F(ReusableViewTest, NamesAreTheBareClassName) {
    EXPECT_EQ(nibName<SettingsCell>(), QStringLiteral("SettingsCell"));
    EXPECT_EQ(defaultReuseIdentifier<SettingsCell>(), QStringLiteral("SettingsCell"));
    EXPECT_EQ(defaultReuseIdentifier<assistant::SenderDecoration>(),
              QStringLiteral("SenderDecoration"));
    EXPECT_EQ(defaultReuseIdentifier<GlobalCell>(), QStringLiteral("GlobalCell"));
    // A class of the ui library itself loses its namespace in the same way.
    EXPECT_EQ(defaultReuseIdentifier<ui::TableViewCell>(), QStringLiteral("TableViewCell"));
}

TEST_F(ReusableViewTest, ACellComesFromItsNibOnlyWhenTheBundleHasTheFile) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool fromNib;
    };
    // The cases run in order on the same folder: the second leaves a folder named SettingsCell.nib
    // behind, and the third depends on removing it.
    const Case cases[] = {
        {"no nib", [] {}, false},
        {"a folder where the nib would be",
         [this] { QDir(resources.path()).mkdir(QStringLiteral("SettingsCell.nib")); }, false},
        {"a nib file",
         [this] {
             // A file cannot be opened for writing at a path that is a folder, so the folder has
             // to go before addNib runs.
             QDir(resources.path()).rmdir(QStringLiteral("SettingsCell.nib"));
             addNib(QStringLiteral("SettingsCell"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // A new table for each case, registered after the folder has been prepared, so that no
        // earlier registration or cell plays a part.
        ui::TableView table(QRectF(0, 0, 320, 480));
        registerCell<SettingsCell>(table);
        SettingsCell* cell = dequeueReusableCellWithType<SettingsCell>(table);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->wokeFromNib, c.fromNib);
        EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("SettingsCell"));
        // Both index path variants must work from the one registration above.
        EXPECT_TRUE(dequeueReusableCell<SettingsCell>(table, ui::IndexPath{0, 0}));
        EXPECT_TRUE(dequeueReusableCellWithType<SettingsCell>(table, ui::IndexPath{0, 1}));
    }
}

TEST_F(ReusableViewTest, CollectionViewsRegisterUnderTheirClassName) {
    // Shared by both collection views below, and also the object that the decoration view is
    // registered with.
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    ui::CollectionView collection(QRectF(0, 0, 320, 480), layout);
    registerCell<PhotoCell>(collection);
    PhotoCell* byClass = dequeueReusableCellWithType<PhotoCell>(collection, ui::IndexPath{0, 0});
    ASSERT_TRUE(byClass);
    EXPECT_FALSE(byClass->wokeFromNib);

    // The nib appears only after the first view has delivered its cell, so a second view is
    // registered from the start to show the other outcome for the same class.
    addNib(QStringLiteral("PhotoCell"));
    ui::CollectionView nibbed(QRectF(0, 0, 320, 480), layout);
    registerCell<PhotoCell>(nibbed);
    EXPECT_TRUE(dequeueReusableCellWithType<PhotoCell>(nibbed, ui::IndexPath{0, 0})->wokeFromNib);

    const QString header = ui::CollectionView::elementKindSectionHeader;
    // The kind is part of the registration, so the dequeue has to ask for the same kind; a failure
    // case further down asks for another one.
    registerSupplementaryView<SectionTitle>(collection, header);
    SectionTitle* title =
        dequeueReusableSupplementaryViewWithType<SectionTitle>(collection, header, {0, 0});
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->wokeFromNib);
    EXPECT_EQ(title->reuseIdentifier(), QStringLiteral("SectionTitle"));
    addNib(QStringLiteral("SectionTitle"));
    registerSupplementaryView<SectionTitle>(nibbed, header);
    EXPECT_TRUE(dequeueReusableSupplementaryViewWithType<SectionTitle>(nibbed, header, {1, 0})
                    ->wokeFromNib);

    // Decoration views are registered with the layout, not with the collection view, so the check
    // looks in the layout's own factories.
    registerDecorationView<assistant::SenderDecoration>(*layout);
    EXPECT_EQ(layout->decorationFactories().count(QStringLiteral("SenderDecoration")), 1u);
}

/// Dequeues in the way `which` names, which stops the program.
void failToDequeue(const QString& which) {
    // The beginning and end of the name choose the setup. A name ending in "class" registers
    // another class under the expected identifier; "supplementary of another kind" registers the
    // right class as a header and then asks for a footer.
    if (which.startsWith(QLatin1String("supplementary"))) {
        ui::CollectionView collection(QRectF(0, 0, 320, 480),
                                      std::make_shared<ui::CollectionViewFlowLayout>());
        const QString header = ui::CollectionView::elementKindSectionHeader;
        const bool anotherClass = which.endsWith(QLatin1String("class"));
        if (anotherClass)
            collection.registerSupplementaryClass<assistant::SenderDecoration>(
                header, QStringLiteral("SectionTitle"));
        else
            registerSupplementaryView<SectionTitle>(collection, header);
        dequeueReusableSupplementaryViewWithType<SectionTitle>(
            collection, anotherClass ? header : ui::CollectionView::elementKindSectionFooter,
            {0, 0});
        // Reached only when the dequeue did not stop the program, which EXPECT_DEATH then reports
        // as a failure.
        return;
    }
    // Table cases start with nothing registered. The names "unregistered" and "another class" both
    // end in the last branch below and differ only in the factory added here.
    ui::TableView table(QRectF(0, 0, 320, 480));
    // The identifier is the expected one but the product is an OtherCell, so the lookup succeeds
    // and the type check has to catch it.
    if (which == QLatin1String("another class"))
        table.registerCellFactory(QStringLiteral("SettingsCell"), [] { return new OtherCell(); });
    if (which == QLatin1String("for index path"))
        dequeueReusableCell<SettingsCell>(table, ui::IndexPath{0, 0});
    else if (which == QLatin1String("type and index path"))
        dequeueReusableCellWithType<SettingsCell>(table, ui::IndexPath{2, 5});
    else if (which == QLatin1String("header-footer"))
        dequeueReusableHeaderFooterView<SectionHeader>(table);
    else
        dequeueReusableCellWithType<SettingsCell>(table);
}

using ReusableViewDeathTest = ReusableViewTest;

// GoogleTest runs suites whose name ends in DeathTest before the others; the alias gives this test
// such a name and keeps the fixture.
TEST_F(ReusableViewDeathTest, AFailedDequeueStopsTheProgramWithItsMessage) {
    // The messages as regular expressions.
    const std::pair<const char*, const char*> cases[] = {
        {"unregistered", "Could not dequeue cell with type: SettingsCell"},
        {"another class", "Could not dequeue cell with type: SettingsCell"},
        {"for index path", "Could not dequeue cell with identifier: SettingsCell"},
        {"type and index path",
         "Could not dequeue cell with type: SettingsCell for indexPath: \\[2, 5\\]"},
        {"header-footer", "Could not dequeue header-footer with identifier: SectionHeader"},
        {"supplementary of another class", "Could not dequeue supplementary view with type: "
                                           "SectionTitle"},
        {"supplementary of another kind",
         "could not dequeue a supplementary view of kind UICollectionElementKindSectionFooter "
         "with identifier SectionTitle"},
    };
    // EXPECT_DEATH runs the call in a child process and matches the pattern against its error
    // output, so the test run itself goes on to the next case.
    for (const auto& [name, message] : cases)
        EXPECT_DEATH(failToDequeue(QString::fromLatin1(name)), message) << name;
}

TEST(AssistantSearchResultCellTypeTest, RawValuesAndCellClasses) {
    using Type = AssistantSearchResultCellType;
    // The content and channel types share one cell class, so a reuse identifier does not lead back
    // to one type, while a raw value does.
    const std::tuple<Type, const char*, const char*> cases[] = {
        {Type::content, "content", "AssistantSearchResultItemCollectionViewCell"},
        {Type::person, "person", "AssistantSearchResultProfileCollectionViewCell"},
        {Type::channel, "channel", "AssistantSearchResultItemCollectionViewCell"},
        {Type::viewAll, "viewAll", "AssistantSearchResultViewAllCollectionViewCell"},
    };
    for (const auto& [type, raw, cell] : cases) {
        EXPECT_EQ(rawValue(type), QLatin1String(raw));
        EXPECT_EQ(assistantSearchResultCellTypeFromRawValue(QLatin1String(raw)), type);
        EXPECT_EQ(cellReuseIdentifier(type), QLatin1String(cell));
    }
    // Raw values are matched exactly: another case, a leading blank or an empty text gives no
    // type.
    for (const char* other : {"Content", "viewall", " person", ""})
        EXPECT_FALSE(assistantSearchResultCellTypeFromRawValue(QLatin1String(other))) << other;
}

} // namespace

#include "ReusableViewTest.moc"
