// The analytics queue journal as an earlier run (or a crash during an append) left it: any
// file loads, and what one queue loaded the next one loads the same.
#include "platform/sdk/AnalyticsEventQueue.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const QString path = fuzz::scratchFolder() + QStringLiteral("/events");
    QFile file(path);
    fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the journal is written");
    file.write(fuzz::bytes(data, size));
    file.close();

    sdk::AnalyticsEventQueue first(path);
    const QList<QJsonObject> loaded = first.front(first.count());
    sdk::AnalyticsEventQueue second(path);
    fuzz::check(second.front(second.count()) == loaded, "a loaded journal loads the same again");
    if (first.count() > 0) {
        first.removeFront(1);
        sdk::AnalyticsEventQueue third(path);
        fuzz::check(third.front(third.count()) == loaded.mid(1),
                    "removing the oldest keeps the rest");
    }
    return 0;
}
