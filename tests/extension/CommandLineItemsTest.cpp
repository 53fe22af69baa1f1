// What the desktop's start of the extension becomes: the attachments of arguments, files and
// the standard input, each loaded as the extension's step loads it.
#include "platform/extension/CommandLineItems.h"
#include "tests/support/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

using extension::CommandLineItems;
using extension::ExtensionError;
using extension::ItemProvider;

namespace {

// Turns arguments, file links and input streams into attachments through CommandLineItems::items,
// then loads them to compare what comes out. Loading is asynchronous, so load waits for the
// handler and returns its two values together as one Loaded, with the error empty on success.
// Input problems show up at that point: items are made even for a file that cannot be read, and
// only the load reports it.
struct Loaded {
    QVariant item;
    std::optional<ExtensionError> error;
};

// Asks for the type the provider itself reports, so a failure here comes from the content and not
// from a type mismatch.
Loaded load(const std::shared_ptr<ItemProvider>& provider) {
    std::optional<Loaded> loaded;
    provider->loadItem(provider->typeIdentifier(),
                       [&loaded](const QVariant& item, const std::optional<ExtensionError>& error) {
                           loaded = Loaded{item, error};
                       });
    // Checked before the event loop runs again: a handler called within loadItem would already
    // have filled the optional.
    EXPECT_FALSE(loaded) << "never inside the call";
    EXPECT_TRUE(testsupport::waitFor([&] { return loaded.has_value(); }));
    // After a timeout this gives an empty Loaded, so the test fails on its expectations and does
    // not read an empty optional.
    return loaded.value_or(Loaded{});
}

const QString url = QString::fromLatin1(ItemProvider::urlTypeIdentifier);
const QString text = QString::fromLatin1(ItemProvider::plainTextTypeIdentifier);

TEST(CommandLineItems, ArgumentsBecomeLinksOrOneText) {
    QTemporaryDir folder;
    const QString note = folder.filePath(u"note.txt"_qs);
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Look: https://northwind.example/a\n");
    file.close();

    struct Case {
        QStringList arguments;
        std::vector<std::pair<QString, QVariant>> attachments;
    };
    const std::vector<Case> cases = {
        {{u"https://northwind.example/a"_qs}, {{url, QUrl(u"https://northwind.example/a"_qs)}}},
        {{u"https://northwind.example/a"_qs, u"mailto:x@northwind.example"_qs},
         {{url, QUrl(u"https://northwind.example/a"_qs)},
          {url, QUrl(u"mailto:x@northwind.example"_qs)}}},
        {{QUrl::fromLocalFile(note).toString()},
         {{text, u"Look: https://northwind.example/a\n"_qs}}},
        {{u"look"_qs, u"at"_qs, u"https://northwind.example/a"_qs},
         {{text, u"look at https://northwind.example/a"_qs}}},
        {{u"depot"_qs}, {{text, u"depot"_qs}}},
        {{u"caf\u00e9 https://x"_qs}, {{text, u"caf\u00e9 https://x"_qs}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const auto items = CommandLineItems::items(c.arguments, nullptr);
        // There is one item however many arguments were given; two links make two attachments of
        // that item.
        ASSERT_EQ(items.size(), 1u);
        ASSERT_TRUE(items[0].attachments);
        ASSERT_EQ(items[0].attachments->size(), c.attachments.size());
        for (size_t index = 0; index < c.attachments.size(); ++index) {
            const auto& provider = (*items[0].attachments)[index];
            EXPECT_EQ(provider->typeIdentifier(), c.attachments[index].first);
            const Loaded loaded = load(provider);
            EXPECT_FALSE(loaded.error);
            // Compares type as well as value: a QVariant holding a string does not equal one
            // holding a QUrl.
            EXPECT_EQ(loaded.item, c.attachments[index].second);
        }
    }
}

TEST(CommandLineItems, FilesAndTheStandardInputAreReadBoundedAndAsUtf8) {
    QTemporaryDir folder;
    // The local QFile closes as the lambda returns, so the bytes are on disk before a case uses
    // the link.
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName()).toString();
    };
    // The limit is inclusive: exactly this many bytes load, and one more is an error, not a
    // shortened text.
    const QByteArray longest(CommandLineItems::maximumTextBytes, 'a');
    struct Case {
        const char* what;
        QString argument;
        bool readable;
    };
    // The byte e9 is a letter in Latin-1, but in UTF-8 it opens a longer sequence that never
    // follows, so that file is refused.
    const Case cases[] = {
        {"a file of the largest size", write(u"long.txt"_qs, longest), true},
        {"a file one byte longer", write(u"longer.txt"_qs, longest + 'a'), false},
        {"a file that is no UTF-8", write(u"latin1.txt"_qs, "caf\xe9"), false},
        {"a missing file", QUrl::fromLocalFile(folder.filePath(u"gone.txt"_qs)).toString(), false},
        {"a folder", QUrl::fromLocalFile(folder.path()).toString(), false},
        {"a device, which would never end", u"file:///dev/zero"_qs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto items = CommandLineItems::items({c.argument}, nullptr);
        ASSERT_EQ(items.size(), 1u);
        const Loaded loaded = load(items[0].attachments->front());
        EXPECT_EQ(loaded.error.has_value(), !c.readable);
        if (loaded.error) {
            EXPECT_EQ(loaded.error->domain, QString::fromLatin1(CommandLineItems::errorDomain));
            EXPECT_FALSE(loaded.error->localizedDescription.isEmpty());
        }
    }

    // The standard input, read only when its attachment loads.
    FILE* input = std::tmpfile();
    ASSERT_TRUE(input);
    std::fputs("shared https://northwind.example/b", input);
    // A stream that was written to must be repositioned before it is read; this also puts the
    // reader at the first byte.
    std::rewind(input);
    const auto items = CommandLineItems::items({}, input);
    ASSERT_EQ(items.size(), 1u);
    const Loaded loaded = load(items[0].attachments->front());
    EXPECT_EQ(loaded.item.toString(), u"shared https://northwind.example/b"_qs);
    // The stream has to stay open until the load is over, since making the items does not read it
    // yet.
    std::fclose(input);
    EXPECT_TRUE(CommandLineItems::items({}, nullptr).empty()) << "nothing to read";
}

TEST(CommandLineItems, AStandardInputHeldOpenGivesWhatCameWithinItsTimeLimit) {
    struct Case {
        const char* what;
        QByteArray written;
        QString text;
    };
    // In the last case c3 is the first half of a two-byte character. Only that incomplete tail is
    // dropped, giving "café " without an error, unlike the Latin-1 file above, which fails as a
    // whole.
    const Case cases[] = {
        {"nothing written", "", QString()},
        {"a link, then nothing more", "see https://northwind.example/b",
         u"see https://northwind.example/b"_qs},
        {"a character cut off by the time limit", "caf\xc3\xa9 \xc3", u"caf\u00e9 "_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The write end stays open until the case is over, so the reader never meets an end of
        // file and only the 200 ms limit can end the read.
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // Written before anyone reads; these few bytes fit into the pipe's buffer, so the call
        // does not block.
        ASSERT_EQ(::write(ends[1], c.written.constData(), size_t(c.written.size())),
                  c.written.size());
        FILE* input = ::fdopen(ends[0], "r");
        const auto items = CommandLineItems::items({}, input, 200);
        ASSERT_EQ(items.size(), 1u);
        const Loaded loaded = load(items[0].attachments->front());
        EXPECT_FALSE(loaded.error);
        EXPECT_EQ(loaded.item.toString(), c.text);
        // Closes ends[0] too, which fdopen handed to the stream; only the write end is left to
        // close.
        std::fclose(input);
        ::close(ends[1]);
    }
}

// Asking a plain text provider for a link still calls the handler, with an error, so a caller
// waiting for an answer is not left hanging.
TEST(ItemProvider, ALoadOfAnotherTypeFails) {
    const auto provider = ItemProvider::withItem(text, u"x"_qs);
    EXPECT_FALSE(provider->hasItemConformingToTypeIdentifier(url));
    std::optional<ExtensionError> error;
    provider->loadItem(
        url, [&error](const QVariant&, const std::optional<ExtensionError>& e) { error = e; });
    EXPECT_TRUE(testsupport::waitFor([&] { return error.has_value(); }));
}

} // namespace
