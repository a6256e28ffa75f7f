#pragma once
// The rule files of the data folders, read again only when one of them has changed. Each call
// finds which copy of each file is read (the user's once there is one; in a single folder
// always the same file) and looks at its identity (device, inode, links, size, modification
// and change times), and reads them only when that differs from the last read: an editor's
// save, which replaces the file or makes the user's first copy, always shows.
//
// In two folders each call takes the identity of the file at each path with one stat. In a
// single folder the files read stay open, and one fstat each looks at them without walking
// their paths: an edit in place changes a file's times or size, and anything that puts another
// file at its name (a save that replaces it, a rename, a removal) takes a link from the file
// read, which changes its change time and its links. Only the folder itself put somewhere else
// goes unseen.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "engine/RuleFiles.h"
#include "shared/Outcome.h"

namespace orv {

class RuleFileCache {
  public:
    RuleFileCache(DataFolders folders, const Cp950Codec& codec);
    ~RuleFileCache();
    RuleFileCache(const RuleFileCache&) = delete;
    RuleFileCache& operator=(const RuleFileCache&) = delete;

    // The files as they are now; a failure is never kept, so the next call tries again.
    Outcome<RuleFiles> current();
    // The same without a copy of them, valid until the next call.
    Outcome<std::reference_wrapper<const RuleFiles>> files();

    // When the cache looks at the files: at every call, or, for a batch, only at the first call
    // after lookAgain(). A batch asks after each read of its input: every line it then casts
    // was sent after any edit made before it, and a read brings a hundred lines.
    enum class Looking { atEveryCall, whenAsked };
    void setLooking(Looking looking) { looking_ = looking; }
    void lookAgain() { asked_ = true; }

  private:
    // What one stat tells of a file.
    struct FileStat {
        dev_t device = 0;
        ino_t inode = 0;
        nlink_t links = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FileStat& other) const;
    };
    // A file as it was when it was read.
    struct Identity {
        std::filesystem::path path;
        FileStat stat;
    };
    // A file of a single folder, kept open from its read to the next one.
    class OpenFile {
      public:
        OpenFile() = default;
        ~OpenFile() { close(); }
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        // The file at the path now, instead of the one open.
        void open(const std::filesystem::path& file);
        void close();
        std::optional<FileStat> stat() const;

      private:
        int fd_ = -1;
    };
    static FileStat fileStatOf(const struct stat& s);
    static std::optional<FileStat> statOf(const std::filesystem::path& file);
    static bool unchanged(const std::optional<Identity>& read, const std::filesystem::path& file,
                          const std::optional<FileStat>& now);
    void findFiles();
    Outcome<std::reference_wrapper<const RuleFiles>> filesInOneFolder();
    Outcome<std::reference_wrapper<const RuleFiles>> keep(Outcome<RuleFiles> read,
                                                          const std::optional<FileStat>& mia,
                                                          const std::optional<FileStat>& four);

    DataFolders folders_;
    const Cp950Codec& codec_;
    std::filesystem::path miaFile_;  // the copies to read now, from findFiles()
    std::filesystem::path fourFile_;
    std::optional<Identity> mia_;
    std::optional<Identity> four_;
    OpenFile miaOpen_;  // in a single folder, the files last read
    OpenFile fourOpen_;
    std::optional<RuleFiles> files_;
    Looking looking_ = Looking::atEveryCall;
    bool asked_ = false;
};

}  // namespace orv
