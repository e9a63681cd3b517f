// PMHELP.cpp: help: one help window for the program, showing the pages of the current
// help library.
//
// A help library "NAME.hlp" is a directory of HTML pages: index.html is the general help,
// keywords.html the help index, PANEL.html the panel of that name (page names are found
// without regard to case). A library named without a directory lies beside the program,
// else in the current directory; one with a directory is a framework path.
//
// State: the help instance (PMAttr.helpInstance, the handle of the PmHelpWindow) and the
// library it was created for (PMAttr.helpLibrary). The window is made hidden and shown by
// the first help request; it lives until the library changes or the layer stops.
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextBrowser>

#include <filesystem>
#include <system_error>

#include "MEMPRO.h"
#include "PMINT.h"
#include "SYSPRO.h"
#include "VARPRO.h"

namespace {

namespace fs = std::filesystem;

// The platform's limit for the help window's title.
constexpr std::size_t kTitleBytes = 127;
constexpr const char *kGeneralPage = "index.html";
constexpr const char *kIndexPage = "keywords.html";
constexpr const char *kPageExtension = ".html";
constexpr std::size_t kDefaultWidth = 640, kDefaultHeight = 480;

class PmHelpWindow : public QTextBrowser {
public:
    explicit PmHelpWindow(fs::path directory) : directory(std::move(directory))
    {
        setOpenExternalLinks(false);
        setSearchPaths({QString::fromStdString(this->directory.string())});
        resize(kDefaultWidth, kDefaultHeight);
    }
    const fs::path directory;
};

bool isDirectory(const fs::path &path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// The program's own directory; empty when the process cannot tell.
fs::path programDirectory()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

// An entry of the directory by name, exact or else without regard to ASCII case (the
// first in byte order), of the kind asked for; false when there is none.
bool findEntry(const fs::path &directory, const std::string &name, bool wantDirectory, fs::path *path)
{
    std::error_code error;
    auto isKind = [&](const fs::path &p) { return wantDirectory ? fs::is_directory(p, error) : fs::is_regular_file(p, error); };
    if (isKind(directory / name)) {
        *path = directory / name;
        return true;
    }
    auto folded = [](std::string text) {
        for (char &c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    const std::string wanted = folded(name);
    std::string best;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (folded(entry) == wanted && (best.empty() || entry < best) && isKind(it->path()))
            best = entry;
    }
    if (best.empty())
        return false;
    *path = directory / best;
    return true;
}

// The directory of a library; false when there is none.
bool libraryDirectory(const std::string &library, fs::path *directory)
{
    if (library.empty())
        return false;
    const bool bare = library.find_first_of(":\\/") == std::string::npos;
    if (bare) {
        const fs::path beside = programDirectory();
        if (!beside.empty() && findEntry(beside, library, true, directory))
            return true;
    }
    std::string native;
    if (SysMapPath(library.c_str(), &native) != RtnOk || !isDirectory(native))
        return false;
    *directory = native;
    return true;
}

// A panel name is one page of the library: never a path out of it.
bool plainPanelName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string windowTitle()
{
    if (PMAttr.programName.empty())
        return std::string();
    std::string title = PMAttr.programName + " Help";
    if (title.size() > kTitleBytes) {
        std::size_t n = kTitleBytes;
        while (n > 0 && (static_cast<unsigned char>(title[n]) & 0xC0) == 0x80)
            --n;
        title.resize(n);
    }
    return title;
}

// The text of a value string; false when it does not resolve to a text.
bool resolved(const char *value, std::string *text)
{
    if (!value)
        return false;
    String result = nullptr;
    const bool ok = VarRetrieveValue(value, nullptr, DataTstring, &result, 0) == RtnOk && result;
    if (ok)
        *text = result;
    MemFree(result);
    return ok;
}

// Makes the library current, creating the instance anew when it changes.
void useLibrary(const std::string &library)
{
    if (library == PMAttr.helpLibrary && !PMAttr.helpLibrary.empty())
        return;
    PMAttr.helpLibrary = library;
    PMCreateHelpInstance();
}

}  // namespace

RtnStatus PMCreateHelpInstance()
{
    PMDestroyHelpInstance();
    fs::path directory;
    if (!qApp || !libraryDirectory(PMAttr.helpLibrary, &directory))
        return RtnError;
    auto *window = new PmHelpWindow(directory);
    window->setWindowTitle(PMToQString(windowTitle().c_str()));
    PMAttr.helpInstance = PMRegisterHandle(window);
    return RtnOk;
}

void PMDestroyHelpInstance()
{
    delete PMHandleObject(PMAttr.helpInstance);
    PMReleaseHandle(PMAttr.helpInstance);
    PMAttr.helpInstance = PmNoHandle;
}

RtnStatus GuiInvokeHelp(WNDREC *, void *, HELPIDREC *help)
{
    if (!help)
        return RtnError;
    std::string library;
    if (!resolved(help->file, &library) || library.empty())
        library = PMAttr.helpFile;
    useLibrary(library);

    auto *window = PMHandleLookup<PmHelpWindow>(PMAttr.helpInstance);
    if (!window)
        return RtnOk;
    std::string page;
    if (help->type == HelpThelp) {
        page = kGeneralPage;
    } else if (help->type == HelpTindex) {
        page = kIndexPage;
    } else if (std::string panel; resolved(help->name, &panel) && plainPanelName(panel)) {
        page = panel + kPageExtension;
    } else {
        return RtnOk;
    }
    fs::path path;
    if (!findEntry(window->directory, page, false, &path))
        return RtnOk;
    window->setSource(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    window->show();
    window->raise();
    window->activateWindow();
    return RtnOk;
}
