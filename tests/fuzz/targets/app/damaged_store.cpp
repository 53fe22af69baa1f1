// The object database opened from a damaged file: the app's store with some records, then
// cut short and with bytes flipped or overwritten as the input says. Opening, reading every
// record and writing either work or throw the database's error; the launch then gives the app
// a store to go on with (or records why the file must be left as it is).
//
// Input: byte 0 picks what is done (bit 0: cut the file at the length in bytes 1-2, a
// fraction of the file's size; bit 1: write the input's tail over the file at the offset in
// bytes 3-5); the rest is four-byte changes: a 24-bit offset and a mask XORed into that byte.
#include "Lib/BaseStorageProtocol.h"
#include "Lib/LaunchStore.h"
#include "Lib/NonFatalErrorLog.h"
#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSourceObject.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"
#include "platform/objectdb/StringList.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

using namespace ferrolin;

namespace {

QString storePath() {
    return fuzz::scratchFolder() + QStringLiteral("/default.objectdb");
}

void removeStoreFiles() {
    for (const char* suffix : {"", "-wal", "-shm", ".corrupt", ".corrupt-wal"})
        QFile::remove(storePath() + QString::fromLatin1(suffix));
}

/// The app's store configuration, at a file of the scratch folder.
objectdb::Configuration configuration() {
    BaseStorageProtocol().configureMigration();
    objectdb::Configuration made = objectdb::Configuration::defaultConfiguration();
    made.filePath = storePath();
    objectdb::Configuration::setDefaultConfiguration(made);
    return made;
}

void addRecords(objectdb::Database& store, qint64 firstId) {
    store.write([&] {
        FeedSourceObject source;
        source.setId(QStringLiteral("home-%1").arg(firstId));
        ChannelObject channel;
        channel.setId(firstId);
        channel.setName(QStringLiteral("Channel %1").arg(firstId));
        for (qint64 id = firstId; id < firstId + 3; ++id) {
            FeedItemObject item(id, QByteArray(R"({"id":)") + QByteArray::number(id) + "}");
            source.items().append(item.object());
            channel.object().list(QStringLiteral("items")).append(item.object());
        }
        store.add(source.object(), objectdb::UpdatePolicy::Update);
        store.add(channel.object(), objectdb::UpdatePolicy::Update);
    });
}

/// The bytes of the store file with records in it, made once.
const QByteArray& pristineFile() {
    static const QByteArray bytes = [] {
        removeStoreFiles();
        addRecords(*objectdb::Database::open(configuration()), 1);
        QFile file(storePath());
        fuzz::check(file.open(QIODevice::ReadOnly), "the pristine store is written");
        return file.readAll();
    }();
    return bytes;
}

QByteArray damaged(const std::uint8_t* data, std::size_t size) {
    QByteArray file = pristineFile();
    if (size < 6)
        return file;
    if (data[0] & 1)
        file.truncate(qsizetype((data[1] | data[2] << 8) * file.size() / 65536));
    std::size_t at = 6;
    if (data[0] & 2) {
        const qsizetype offset = qsizetype(data[3] | data[4] << 8 | data[5] << 16);
        if (offset < file.size())
            file.replace(offset, std::min<qsizetype>(qsizetype(size - at), file.size() - offset),
                         fuzz::bytes(data + at, size - at));
        return file;
    }
    for (; at + 4 <= size && !file.isEmpty(); at += 4) {
        const qsizetype offset = qsizetype(data[at] | data[at + 1] << 8 | data[at + 2] << 16);
        file[offset % file.size()] = char(file[offset % file.size()] ^ data[at + 3]);
    }
    return file;
}

/// Reads every property and list of every stored record, as the screens would.
void readEverything(objectdb::Database& store) {
    for (const objectdb::ObjectSchema& type : objectdb::ObjectSchema::registeredTypes()) {
        for (const objectdb::Object& record : store.objects(type.name()).toVector()) {
            for (const objectdb::Property& property : type.properties()) {
                if (property.type == objectdb::PropertyType::List)
                    record.list(property.name).toVector();
                else if (property.type == objectdb::PropertyType::StringList)
                    record.stringList(property.name).toStringList();
                else if (property.type == objectdb::PropertyType::LinkingObjects)
                    record.linkingObjects(property.name).count();
                else if (property.type == objectdb::PropertyType::Link)
                    record.link(property.name);
                else
                    record.value(property.name);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const QByteArray file = damaged(data, size);
    removeStoreFiles();
    {
        QFile out(storePath());
        fuzz::check(out.open(QIODevice::WriteOnly), "the damaged store is written");
        out.write(file);
    }
    try {
        const auto store = objectdb::Database::open(configuration());
        readEverything(*store);
        addRecords(*store, 100);
    } catch (const objectdb::DatabaseError&) {
        // The clear error that a damaged file may give; what matters is what follows.
    }
    NonFatalErrorLog log;
    const auto store = LaunchStore::open(log);
    // Without a store the launch has said why, and the reason is not damage (which it mends):
    // a damaged version number, say, reads as a store of a newer release, which it leaves alone.
    const bool damageReported =
        !log.entries().empty() &&
        log.entries().back().code == static_cast<int>(objectdb::DatabaseError::Code::Damaged);
    fuzz::check(store || (!log.entries().empty() && !damageReported),
                "the launch has a store, or a reason other than damage for having none");
    if (!store)
        return 0;
    try {
        readEverything(*store);
        addRecords(*store, 200);
    } catch (const objectdb::DatabaseError&) {
        // A file that opens may still have damage further in; it is reported on use.
    }
    return 0;
}
