// RESINIT.cpp: start and stop of the resource store.
//
// ResInitialize makes the three template registries and starts the block store;
// ResTerminate frees every template still registered (windows, then dialogs, then menus)
// and the registries, and stops the block store.
#include "MEMPRO.h"
#include "RES_LOC.h"

namespace {

template <class T>
void freeRegistry(T **&registry, RtnStatus (*destroy)(T *))
{
    for (MemIndex i = 1; i < MemListCount(registry); ++i) {
        destroy(registry[i]);
        MemFree(registry[i]);
    }
    MemListFree(registry);
    registry = nullptr;
}

}  // namespace

RtnStatus ResInitialize()
{
    blkInitialize(0);
    if (!WndTemplateListHead)
        WndTemplateListHead = static_cast<WNDREC **>(resNewPointerList());
    if (!DlgTemplateListHead)
        DlgTemplateListHead = static_cast<DLGREC **>(resNewPointerList());
    if (!MnuTemplateListHead)
        MnuTemplateListHead = static_cast<MNUREC **>(resNewPointerList());
    return RtnOk;
}

RtnStatus ResTerminate()
{
    freeRegistry(WndTemplateListHead, ResDestroyWindow);
    freeRegistry(DlgTemplateListHead, ResDestroyDialog);
    freeRegistry(MnuTemplateListHead, ResDestroyMenu);
    blkTerminate();
    return RtnOk;
}
