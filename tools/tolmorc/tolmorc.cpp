// tolmorc: the resource source compiler.
//
//   tolmorc build OUTPUT SOURCE...   builds the resource database OUTPUT (the base path of its
//                                     .idx/.dfn/.dat/.inf files) from the sources, in order
//   tolmorc dump DATABASE [GROUP]     writes the source text of every group (or one) to
//                                     standard output
//   tolmorc dump -o DIR DATABASE      writes one source file per group into DIR
//
// The compiler builds the templates in memory and stores them with the resource store's own
// writers of objects and directories and its version record, so a database it builds holds
// exactly what the editor would have saved. Errors name the source file and line and what was expected.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ADMPRO.h"
#include "DBGPRO.h"
#include "MEMPRO.h"
#include "RES_PRO.h"
#include "RcDatabase.h"
#include "SYSPRO.h"
#include "TOLMODB.h"

namespace {

int reportedErrors = 0;

int usage()
{
    std::fprintf(stderr,
                 "usage: tolmorc build OUTPUT SOURCE...\n"
                 "       tolmorc dump [-o DIR] DATABASE [GROUP]\n");
    return 2;
}

// Starts the parts of the framework the compiler uses, and stops them in reverse order.
struct Framework {
    Framework()
    {
        MemInitialize();
        SysInitialize();
        btInitialize();
        ResInitialize();
    }
    ~Framework()
    {
        ResTerminate();
        btTerminate();
        SysTerminate();
        MemTerminate();
    }
};

int build(const std::string &output, const std::vector<std::string> &sources)
{
    Framework fw;
    std::vector<rc::Object> objects;
    std::string errors;
    bool ok = rc::CompileSources(sources, &objects, &errors) && rc::WriteDatabase(output, objects, &errors);
    rc::FreeObjects(&objects);
    std::fputs(errors.c_str(), stderr);
    return ok && reportedErrors == 0 ? 0 : 1;
}

int dump(const std::string &db, const std::string &onlyGroup, const std::string &dir)
{
    Framework fw;
    std::vector<std::pair<std::string, std::string>> groups;
    std::string errors;
    bool ok = rc::DumpDatabase(db, onlyGroup, &groups, &errors);
    for (const auto &[group, text] : groups) {
        if (dir.empty()) {
            std::fputs(text.c_str(), stdout);
            continue;
        }
        std::string path = dir + "/" + group + ".trs";
        std::ofstream f(path, std::ios::binary);
        if (!(f << text)) {
            errors += path + ": cannot be written\n";
            ok = false;
        }
    }
    std::fputs(errors.c_str(), stderr);
    return ok && reportedErrors == 0 ? 0 : 1;
}

}  // namespace

// The compiler's error hook: every report goes to standard error; a serious one fails the run.
RtnStatus AdmTolmoError(const char *text, std::int16_t severity)
{
    std::fprintf(stderr, "tolmorc: %s\n", text ? text : "");
    if (severity >= AdmSevSerious)
        ++reportedErrors;
    if (severity == AdmSevFatal)
        std::exit(-1);
    return RtnOk;
}

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "build")
        return build(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() >= 2 && args[0] == "dump") {
        std::string dir;
        std::size_t at = 1;
        if (args[1] == "-o") {
            if (args.size() < 4)
                return usage();
            dir = args[2];
            at = 3;
        }
        if (args.size() - at < 1 || args.size() - at > 2)
            return usage();
        return dump(args[at], args.size() - at == 2 ? args[at + 1] : "", dir);
    }
    return usage();
}
