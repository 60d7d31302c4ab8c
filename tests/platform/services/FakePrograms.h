#pragma once
// A folder of stand-in programs for the desktop services' helpers: each records its argument
// vector, NUL-separated, in a file of its own named after the program and its process id, and
// exits with the given code. Header only: the engine folders' tests, which link no test helpers,
// use it too.
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine::test {

class FakePrograms {
public:
    explicit FakePrograms(const std::filesystem::path& dir)
        : dir_(dir / "bin"), calls_(dir / "calls") {
        std::filesystem::create_directories(dir_);
        std::filesystem::create_directories(calls_);
    }
    void add(const std::string& name, int exitCode = 0) {
        std::filesystem::path p = dir_ / name;
        std::ofstream out(p);
        out << "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" << calls_.string() << "/" << name
            << ".'$$\nexit " << exitCode << "\n";
        out.close();
        chmod(p.c_str(), 0755);
    }
    std::string path() const { return dir_.string(); }
    std::string program(const std::string& name) const { return (dir_ / name).string(); }
    // Every recorded call of the program.
    std::vector<std::vector<std::string>> calls(const std::string& name) const {
        std::vector<std::vector<std::string>> all;
        for (const auto& e : std::filesystem::directory_iterator(calls_)) {
            if (!e.path().filename().string().starts_with(name + ".")) {
                continue;
            }
            std::ifstream in(e.path(), std::ios::binary);
            std::vector<std::string> argv;
            for (std::string arg; std::getline(in, arg, '\0');) {
                argv.push_back(arg);
            }
            all.push_back(argv);
        }
        return all;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path calls_;
};

} // namespace engine::test
