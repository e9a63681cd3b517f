// PMHANDLE.cpp: the handle table between the 32-bit handles that records hold and the Qt
// objects behind them.
//
// State: one map from handle to QPointer, process-wide, filled by PMRegisterHandle and
// emptied by PMReleaseHandle or when the object is destroyed. Handles come from a
// counter that only grows, so a record that kept a handle of a deleted object can never
// reach an object made later; 0 is never given.
#include <QtCore/QPointer>

#include <unordered_map>

#include "PMINT.h"

namespace {

struct HandleTable {
    std::unordered_map<PmHandle, QPointer<QObject>> objects;
    PmHandle last = PmNoHandle;
};

HandleTable &table()
{
    static HandleTable t;
    return t;
}

}  // namespace

PmHandle PMRegisterHandle(QObject *object)
{
    if (!object)
        return PmNoHandle;
    HandleTable &t = table();
    // After 2^32 - 1 handles the counter wraps; skip 0 and every handle still mapped.
    do
        ++t.last;
    while (t.last == PmNoHandle || t.objects.count(t.last));
    const PmHandle handle = t.last;
    t.objects.emplace(handle, QPointer<QObject>(object));
    // The entry goes with the object; the QPointer already reads null by then.
    QObject::connect(object, &QObject::destroyed, [handle] { table().objects.erase(handle); });
    return handle;
}

QObject *PMHandleObject(PmHandle handle)
{
    auto &objects = table().objects;
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : it->second.data();
}

void PMReleaseHandle(PmHandle handle) { table().objects.erase(handle); }

std::size_t PMHandleCount()
{
    std::size_t live = 0;
    for (const auto &entry : table().objects)
        live += entry.second ? 1 : 0;
    return live;
}
