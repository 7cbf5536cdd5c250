/*
 * Gives a test its own folder under the system's temporary directory, picking random names until
 * one is unused, and reads and writes files there in binary mode so bytes come back unchanged.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

TempDir::TempDir() {
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    do {
        m_path = base / ("skyfray-test-" + std::to_string(device()));
    } while (std::filesystem::exists(m_path));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // With an error code passed in, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
    auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
