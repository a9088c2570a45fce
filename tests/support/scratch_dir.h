// ScratchDir: a fresh folder under the system's temporary folder for one test, removed after.
// ContentFolder: a scratch content root with files written into it, made the content root
// while it lives.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/content/content_root.h"
#include "platform/content/json_file.h"

namespace engine::testing {

class ScratchDir {
  public:
    ScratchDir() {
        std::string name = (std::filesystem::temp_directory_path() / "sudsy-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
        folder = name;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return folder; }

    /// Writes `text` to `relative` (folders made as needed); returns the file.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const {
        const std::filesystem::path file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    /// The file's bytes, or "<missing>".
    std::string Read(const std::filesystem::path& relative) const {
        std::ifstream in(folder / relative, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path folder;
};

class ContentFolder {
  public:
    ContentFolder() : previousRoot(ContentRoot::Get()), previousLimits(ContentRoot::Limits()) {
        std::filesystem::create_directories(root());
        ContentRoot::Set(root());
        // A scratch folder's name can come back after an earlier one is removed.
        ForgetSharedJson();
    }
    ~ContentFolder() {
        ContentRoot::Set(previousRoot);
        ContentRoot::Limits() = previousLimits;
    }

    /// The content root; beside it, scratch().path() / "outside" is a place outside content.
    std::filesystem::path root() const { return scratchDir.path() / "content"; }
    const ScratchDir& scratch() const { return scratchDir; }

    void Write(const std::string& relative, const std::string& text) const {
        scratchDir.Write("content/" + relative, text);
    }
    void Write(const std::map<std::string, std::string>& files) const {
        for (const auto& [path, text] : files)
            Write(path, text);
    }

  private:
    ScratchDir scratchDir;
    std::filesystem::path previousRoot;
    ContentLimits previousLimits;
};

}  // namespace engine::testing
