// The app's one lifetime rule for asynchronous callbacks: a callback belongs to a Qt object, its
// context, as with Qt's own three-argument connect. The bound callback runs the function on the
// context's thread while the context exists, and does nothing once the context is gone, so a
// completion that arrives after its screen or client went away never reaches freed memory.
//
// Called on the context's thread, the function runs at once (callers rely on completions that
// come synchronously, such as a refusal before anything is sent). Called on another thread, it
// is queued to the application's thread with copies of the arguments, and runs there if the
// context still exists then: a context is one of the app's objects of the main thread, and the
// other thread never touches it, since it may be destroyed meanwhile.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <type_traits>
#include <utility>

namespace ferrolin {

template <class Function> auto boundTo(QObject* context, Function function) {
    Q_ASSERT(context);
    Q_ASSERT(!QCoreApplication::instance() ||
             context->thread() == QCoreApplication::instance()->thread());
    return [context = QPointer<QObject>(context),
            function = std::move(function)](auto&&... arguments) mutable -> void {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread()) {
            if (context)
                function(std::forward<decltype(arguments)>(arguments)...);
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [context, function,
             ... copies = std::decay_t<decltype(arguments)>(
                 std::forward<decltype(arguments)>(arguments))]() mutable {
                if (context)
                    function(copies...);
            },
            Qt::QueuedConnection);
    };
}

} // namespace ferrolin
