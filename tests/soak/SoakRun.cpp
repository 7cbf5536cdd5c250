// Plays missions with the real runner for a given game time each, with
// random but plausible input from a seed, and watches them: the runner must
// end normally, write no sanitizer report, keep every object's state a
// number, and keep its resident memory flat after the first game minute.
//
//   skyfray_soak --runner BIN --content DIR [--seconds S] [--seed N] [--jobs J]
//                [--keep 1] [--no-raster 1] [--mission C-P-M]... (default: every mission of DIR)
//
// --no-raster 1 runs the software GL without drawing a pixel (Mesa's no-op
// driver): the game is simulated and makes every drawing call exactly as
// otherwise (its state lines are the same), many times faster, which is
// enough to look for crashes, sanitizer reports and NaN. That driver keeps
// every command buffer it is given, so resident memory then grows whatever
// the game does: it is shown but not judged.
//
// One line of figures per mission, as each ends (J missions at a time);
// exit code 1 when any mission failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int FPS = 60;

struct Options {
    std::string runner, content;
    int seconds = 600;
    unsigned seed = 1;
    int jobs = 1;
    bool keep = false;  // keep every run's folder (input, state lines, log), not only failed ones
    bool noRaster = false;
    std::vector<std::string> missions;
};

// Every "mission/C/(C+1)-P-M.xml" of the content, as "C-P-M".
std::vector<std::string> allMissions(const std::string& content) {
    std::vector<std::string> found;
    const std::regex name("([0-9]+)-([0-9]+)-([0-9]+)\\.xml");
    std::error_code error;
    for (const auto& campaign : fs::directory_iterator(fs::path(content) / "mission", error)) {
        for (const auto& file : fs::directory_iterator(campaign.path(), error)) {
            std::smatch m;
            const std::string filename = file.path().filename().string();
            if (!std::regex_match(filename, m, name)) continue;
            found.push_back(std::to_string(std::stoi(m[1]) - 1) + "-" + m[2].str() + "-" + m[3].str());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A pilot who holds the guns in bursts, drops a weapon now and then, works
// the nose and the depth keys, tilts the sensor, turns about, brakes,
// touches the screen here and there, sometimes leaves the game a moment,
// and flies again after a crash.
std::string pilotScript(unsigned seed, int frames) {
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    auto between = [&](int a, int b) { return std::uniform_int_distribution<>(a, b)(random); };
    std::ostringstream out;
    const char* holdKeys[] = {"Space", "Up", "Down", "PageUp", "PageDown"};
    std::vector<int> releaseAt(5, -1);
    for (int frame = 1; frame < frames; ++frame) {
        for (int k = 0; k < 5; ++k) {
            if (releaseAt[k] == frame) {
                out << frame << " key up " << holdKeys[k] << "\n";
                releaseAt[k] = -1;
            } else if (releaseAt[k] < 0 && chance(k == 0 ? 0.02 : 0.01)) {
                out << frame << " key down " << holdKeys[k] << "\n";
                releaseAt[k] = frame + between(10, k == 0 ? 120 : 50);
            }
        }
        if (chance(0.004)) out << frame << " key down B\n" << frame + 2 << " key up B\n";
        if (chance(0.002)) out << frame << " key down T\n" << frame + 2 << " key up T\n";
        if (chance(0.003)) out << frame << " key down S\n" << frame + between(5, 60) << " key up S\n";
        if (chance(0.01)) {
            out << frame << " tilt " << std::uniform_real_distribution<>(-0.6, 0.6)(random) << " "
                << std::uniform_real_distribution<>(-0.3, 0.3)(random) << "\n";
        }
        if (chance(0.004)) {
            const int x = between(0, 1279), y = between(0, 719), length = between(2, 40);
            out << frame << " touch down 5 " << x << " " << y << "\n";
            out << frame + length / 2 << " touch move 5 " << std::clamp(x + between(-80, 80), 0, 1279) << " "
                << std::clamp(y + between(-80, 80), 0, 719) << "\n";
            out << frame + length << " touch up 5 " << x << " " << y << "\n";
        }
        if (chance(0.0005)) out << frame << " pause\n" << frame + between(1, 30) << " resume\n";
        // Every five seconds the pilot goes through the taps that, at
        // 1280x720, fly again after a crash: restart on the result screen,
        // back out of the help shown on a first start, play on the
        // preflight screen (the same place as restart), play on the pause
        // menu. In flight they are a few touches and one visit to the
        // pause menu; a crash costs seconds, not the rest of the run.
        if (frame % 300 == 150) {
            for (const int after : {0, 80}) {
                out << frame + after << " touch down 6 720 296\n" << frame + after + 2 << " touch up 6 720 296\n";
            }
            out << frame + 40 << " back\n";
            out << frame + 120 << " touch down 6 800 296\n" << frame + 122 << " touch up 6 800 296\n";
        }
    }
    return out.str();
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int lastFrame(const std::string& state) {
    const size_t at = state.rfind("{\"frame\":");
    return at == std::string::npos ? 0 : std::atoi(state.c_str() + at + 9);
}

struct Sample {
    int frame;
    long kb;
};

bool soak(const Options& options, const std::string& mission, unsigned seed) {
    const fs::path work = fs::temp_directory_path() / ("skyfray-soak-" + std::to_string(getpid()) + "-" + mission);
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const int frames = options.seconds * FPS;
    std::ofstream(work / "input.txt") << pilotScript(seed, frames);
    // Everything the child needs is made before fork(): with other soaks
    // running on threads, the child may only call what is safe after it.
    const std::string logPath = (work / "run.log").string();
    const std::string frameCount = std::to_string(frames), seedText = std::to_string(seed);
    const std::string input = (work / "input.txt").string(), statePath = (work / "state.jsonl").string();
    const std::string data = (work / "data").string();
    std::vector<std::string> args = {options.runner, "--headless", "--content", options.content, "--mission",
                                     mission,        "--seed",     seedText,    "--frames",      frameCount,
                                     "--input",      input,        "--state",   statePath,       "--state-every",
                                     "60",           "--data-dir", data};
    std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0",  // see the mission runner tests
                                            "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    if (options.noRaster) environment.push_back("GALLIUM_NOOP=1");
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (text.rfind("ASAN_OPTIONS=", 0) && text.rfind("SDL_VIDEODRIVER=", 0) && text.rfind("SDL_AUDIODRIVER=", 0))
            environment.push_back(text);
    }
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    for (std::string& variable : environment) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    std::vector<Sample> samples;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const long kb = residentKb(pid);
        if (kb > 0) samples.push_back({lastFrame(readAll(work / "state.jsonl")), kb});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string log = readAll(work / "run.log");
    const std::string state = readAll(work / "state.jsonl");
    std::vector<std::string> problems;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problems.push_back("the runner did not end normally");
    for (const char* report : {"AddressSanitizer", "runtime error:", "LeakSanitizer"}) {
        if (log.find(report) != std::string::npos) problems.push_back(std::string("sanitizer report (") + report + ")");
    }
    if (lastFrame(state) != frames) problems.push_back("ran " + std::to_string(lastFrame(state)) + " frames");
    int worstNonFinite = 0;
    for (size_t at = state.find("\"nonFinite\":"); at != std::string::npos; at = state.find("\"nonFinite\":", at + 1))
        worstNonFinite = std::max(worstNonFinite, std::atoi(state.c_str() + at + 12));
    if (worstNonFinite > 0 || state.find("nan") != std::string::npos || state.find("inf,") != std::string::npos)
        problems.push_back("objects whose state is not a number");
    // Memory: from the first sample after the first game minute to the end.
    long afterMinute = 0, peakAfter = 0, peak = 0;
    for (const Sample& s : samples) {
        peak = std::max(peak, s.kb);
        if (s.frame < FPS * 60) continue;
        if (afterMinute == 0) afterMinute = s.kb;
        peakAfter = std::max(peakAfter, s.kb);
    }
    const long endKb = samples.empty() ? 0 : samples.back().kb;
    // Flat: within an eighth and 16 MB of the first minute's figure.
    if (!options.noRaster && afterMinute > 0 && peakAfter > afterMinute + afterMinute / 8 + 16 * 1024)
        problems.push_back("resident memory grew after the first minute");
    char line[200];
    std::snprintf(line, sizeof line,
                  "%-8s %7d frames %7.1f s  rss@1min %6.1f MB  rss end %6.1f MB  peak %6.1f MB  %s\n", mission.c_str(),
                  lastFrame(state), wall, afterMinute / 1024.0, endKb / 1024.0, peak / 1024.0,
                  problems.empty() ? "ok" : "FAILED");
    std::string report = line;
    for (const std::string& problem : problems) report += "    " + problem + " (" + work.string() + ")\n";
    static std::mutex printing;
    {
        std::lock_guard<std::mutex> lock(printing);
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
    }
    if (problems.empty() && !options.keep) fs::remove_all(work);
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--runner")
            options.runner = value;
        else if (flag == "--content")
            options.content = value;
        else if (flag == "--seconds")
            options.seconds = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (flag == "--keep")
            options.keep = value != "0";
        else if (flag == "--no-raster")
            options.noRaster = value != "0";
        else if (flag == "--jobs")
            options.jobs = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--mission")
            options.missions.push_back(value);
        else {
            std::fprintf(stderr, "skyfray_soak: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (options.runner.empty() || options.content.empty()) {
        std::fprintf(stderr,
                     "usage: skyfray_soak --runner BIN --content DIR [--seconds S] [--seed N] [--jobs J] [--keep 1] "
                     "[--no-raster 1] [--mission C-P-M]...\n");
        return 2;
    }
    if (options.missions.empty()) options.missions = allMissions(options.content);
    if (options.missions.empty()) {
        std::fprintf(stderr, "skyfray_soak: %s: no missions\n", options.content.c_str());
        return 1;
    }
    // Each mission keeps its seed, whatever runs beside it.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (int j = 0; j < options.jobs; ++j) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < options.missions.size(); i = next++) {
                if (!soak(options, options.missions[i], options.seed + static_cast<unsigned>(i))) ok = false;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    return ok ? 0 : 1;
}
