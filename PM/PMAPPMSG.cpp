// PMAPPMSG.cpp: the inter-application message in the message loop. The action module
// owns the channel between framework programs (records by value over the user's
// sockets); the layer opens it under the program name when it starts, serves it from
// the loop whenever it is readable, and closes it when it stops.
//
// State: the notifier that watches the channel's descriptor, from PMAppMsgInitialize to
// PMAppMsgTerminate.
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>

#include "ACTPRO.h"
#include "PMINT.h"

namespace {

QPointer<QSocketNotifier> &notifier()
{
    static QPointer<QSocketNotifier> n;
    return n;
}

}  // namespace

void PMAppMsgInitialize()
{
    // Without a channel the program still runs; it only hears no other program.
    if (ActOpenTolmoChannel(PMAttr.programName.empty() ? nullptr : PMAttr.programName.c_str()) != RtnOk)
        return;
    const int fd = ActTolmoChannelDescriptor();
    if (fd < 0)
        return;
    auto *watch = new QSocketNotifier(fd, QSocketNotifier::Read);
    notifier() = watch;
    QObject::connect(watch, &QSocketNotifier::activated, watch, [watch, fd] {
        // A channel closed meanwhile is not watched any more.
        if (ActTolmoChannelDescriptor() != fd || ActServeTolmoChannel() != RtnOk)
            watch->setEnabled(false);
    });
}

void PMAppMsgTerminate()
{
    delete notifier().data();
    ActCloseTolmoChannel();
}

RtnStatus GuiSendMessage(const APPMSGREC *record)
{
    if (!record)
        return RtnError;
    return ActPostTolmoMessage(record);
}
