// contentgen: builds the game's content folder from content/, checks a
// built folder, and draws contact sheets of its images.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ContactSheet.h"
#include "ContentBuild.h"
#include "GameSounds.h"
#include "MissionPreview.h"
#include "PackageCheck.h"

namespace {

// Returns 2 so that callers can tell a wrong command line from work that failed, which exits with
// 1.
int usage() {
    fprintf(stderr,
            "usage: contentgen SOURCES OUT          build the content folder OUT from SOURCES\n"
            "       contentgen --check DIR          report every problem of a built content folder\n"
            "       contentgen --sheet OUT.png DIR [PREFIX [CELL_W CELL_H COLUMNS]]   contact sheet of the images "
            "below DIR\n"
            "       contentgen --preview OUT.png DIR MISSION [AT]   still of a mission around position AT\n"
            "       contentgen --wav SOUND OUT.wav   a packaged sound decoded as the game hears it\n");
    return 2;
}

// The problems go to stdout, and the result becomes the exit status: 1 when there is at least one,
// 0 when there are none, so a build script can stop on it.
int check(const char* dir) {
    std::vector<std::string> problems = checkContent(dir);
    for (const std::string& line : problems) printf("%s\n", line.c_str());
    if (problems.empty()) printf("%s: no problems\n", dir);
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && !strcmp(argv[1], "--check")) return check(argv[2]);
    if (argc >= 4 && !strcmp(argv[1], "--sheet")) {
        SheetGrid grid;
        // The three grid numbers count only when all are given; otherwise the defaults of
        // SheetGrid stay.
        if (argc >= 8) grid = SheetGrid{std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
        return writeContactSheet(argv[2], argv[3], argc >= 5 ? argv[4] : "", grid) ? 0 : 1;
    }
    if (argc >= 5 && !strcmp(argv[1], "--preview"))
        return writeMissionPreview(argv[2], argv[3], argv[4], argc >= 6 ? argv[5] : "") ? 0 : 1;
    if (argc == 4 && !strcmp(argv[1], "--wav")) return writeSoundAsWav(argv[2], argv[3]) ? 0 : 1;
    // A first argument starting with '-' is never taken as a source folder, so a mistyped option
    // or one with too few arguments falls through to the usage text instead of starting a build.
    if (argc == 3 && argv[1][0] != '-') return buildContent(argv[1], argv[2]) ? 0 : 1;
    return usage();
}
