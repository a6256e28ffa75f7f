/*
 * Converts between the bytes of "User" and person rows, and replaces the file on a save. Parsing
 * keeps each line's own bytes beside its decoded fields, and encoding prefers those bytes, so rows
 * that were only read go back unchanged. A save encodes all rows in memory, checks that it may
 * write, copies the present file to the backup and replaces "User" last; each step returns its
 * failure before the next begins.
 */
#include "persons/UserFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cp950/TextFile.h"
#include "engine/RuleFiles.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

constexpr char kTab = '\t';

// Guards the separators of the file: a TAB inside a field would add a field on the next read, a
// line break would add a row.
bool breaksLayout(std::string_view text) {
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

}  // namespace

const std::string& PersonRow::field(int i) const {
    // Static because a reference is returned: it has to outlive the call when i is below 1 or past
    // the row's last field.
    static const std::string none;
    if (i < 1 || i > static_cast<int>(fields.size())) return none;
    return fields[static_cast<std::size_t>(i - 1)];
}

// rawLine stays empty, which makes encodeRow build the line from the fields. To change a row that
// was read, replace it with one made here: editing its fields alone would still save the old
// bytes.
PersonRow PersonRow::of(std::array<std::string, kPersonFields> values) {
    PersonRow row;
    row.fields.assign(values.begin(), values.end());
    return row;
}

UserFile parseUser(std::string_view bytes, const Cp950Codec& codec) {
    UserFile file;
    int lineNo = 0;
    forEachLine(bytes, [&](std::string_view line) {
        // Counted before empty lines are skipped, so a reported number is the line's place in the
        // file, not the row's place in the list.
        ++lineNo;
        if (line.empty()) return;
        PersonRow row;
        row.rawLine = std::string(line);
        bool readable = true;
        bool strayReturn = false;
        // TAB and CR are never part of a Big5 double-byte character, so the bytes split safely
        // and a CR can be taken out of a field without breaking a character.
        std::string_view rest = line;
        // Ends after six fields or at the last one the line has. "A TAB B" gives two fields, and a
        // line ending in TAB gives an empty last one; a seventh field stays in rawLine only.
        while (static_cast<int>(row.fields.size()) < kPersonFields) {
            const std::size_t tab = rest.find(kTab);
            std::string fieldBytes(rest.substr(0, tab));
            if (std::erase(fieldBytes, '\r') > 0) strayReturn = true;
            auto text = codec.decode(fieldBytes);
            if (text.ok()) {
                row.fields.push_back(std::move(text).value());
            } else {
                // The empty text holds the place of the unreadable field; without it the later
                // fields would move up and be taken for others.
                row.fields.emplace_back();
                readable = false;
            }
            if (tab == std::string_view::npos) break;
            rest.remove_prefix(tab + 1);
        }
        // Reported after the loop, so a line with several unreadable fields gives one problem.
        if (!readable) file.problems.push_back({lineNo, "有些欄位不是有效的 Big5 文字，原樣保留"});
        if (strayReturn) {
            file.problems.push_back(
                {lineNo, "行中有多餘的歸位字元 (CR)，原樣保留；修改這筆資料即可更正"});
        }
        file.rows.push_back(std::move(row));
    });
    return file;
}

namespace {

// One row's line without its line end.
Outcome<std::string> encodeRow(const PersonRow& row, const Cp950Codec& codec) {
    // Comes before every check: bytes that were read are neither decoded again nor tested, so only
    // rows made here can fail below.
    if (!row.rawLine.empty()) return row.rawLine;
    std::string line;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        if (breaksLayout(row.fields[i])) {
            return Outcome<std::string>::failure("資料中含有定位字元或換行，無法存入使用者資料檔");
        }
        // A TAB goes between fields, not after the last: six fields take five, and a row with
        // fewer fields gets no padding.
        if (i > 0) line += kTab;
        line += row.fields[i];
    }
    return codec.encode(line);
}

// Has to equal the length of the line end encodeUser appends, or rowsThatFit would count
// differently from the save.
constexpr std::size_t kLineEnd = 2;  // CR LF

}  // namespace

Outcome<std::string> encodeUser(const std::vector<PersonRow>& rows, const Cp950Codec& codec) {
    std::string bytes;
    for (const PersonRow& row : rows) {
        auto line = encodeRow(row, codec);
        if (!line.ok()) return line;
        bytes += line.value();
        bytes += "\r\n";
        // Tested after each row, line end included, so an oversized list stops early. A file of
        // exactly the limit passes.
        if (bytes.size() > kMaxUserFileBytes) {
            return Outcome<std::string>::failure("使用者資料檔會超過上限，資料未儲存：" +
                                                 tooLargeReason(kMaxUserFileBytes));
        }
    }
    return bytes;
}

// Adds up sizes as encodeUser would. With 108 bytes left and lines of 40 bytes, each costs 42 with
// its line end: two fit (84), and the third would need 126.
std::size_t rowsThatFit(const std::vector<PersonRow>& rows, const std::vector<PersonRow>& added,
                        const Cp950Codec& codec) {
    const auto held = encodeUser(rows, codec);
    if (!held.ok()) return 0;
    std::size_t size = held.value().size();
    std::size_t fit = 0;
    for (const PersonRow& row : added) {
        const auto line = encodeRow(row, codec);
        // Stops instead of skipping the row, because the result counts an unbroken run from the
        // first added row.
        if (!line.ok()) break;
        size += line.value().size() + kLineEnd;
        if (size > kMaxUserFileBytes) break;
        ++fit;
    }
    return fit;
}

std::filesystem::path userFilePath(const std::filesystem::path& folder) {
    return folder / kUserFileName;
}

Outcome<UserFile> readUserFile(const std::filesystem::path& folder, const Cp950Codec& codec) {
    auto bytes = readFileBytes(userFilePath(folder), kMaxUserFileBytes);
    if (!bytes.ok()) return Outcome<UserFile>::failure(bytes.error());
    return parseUser(bytes.value(), codec);
}

namespace {

// Whether a save could replace "User", asked before the backup is touched: the file (where a
// link leads) and the folder its replacement is made in must both be writable. The write itself
// checks again; this only keeps a save that will be refused from replacing "User.bak" first.
Outcome<Done> checkUserWritable(const std::filesystem::path& file) {
    std::error_code error;
    // Follows links, so the folder checked is the one the real file lies in. When the path cannot
    // be resolved, as before the first save, the folder of the given path is checked instead.
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    const bool exists = !error;
    const std::filesystem::path folder = exists ? target.parent_path() : file.parent_path();
    const auto refuse = [](const std::filesystem::path& what, const char* why) {
        return Outcome<Done>::failure("無法儲存使用者資料，資料與備份都未變更：" + what.string() +
                                      " " + why);
    };
    const auto writable = [](const std::filesystem::path& path) {
        // AT_EACCESS asks with the effective user and group, the ones a write is judged by. A path
        // that does not exist counts as writable here and is left to the write itself.
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
    };
    if (exists && !writable(target)) {
        // errno still holds the reason of the failed faccessat, so no other call may come between
        // the test and this choice.
        return refuse(file, errno == EROFS ? "所在的磁碟只能讀取" : "設為唯讀，沒有寫入權限");
    }
    if (!writable(folder)) {
        return refuse(folder, errno == EROFS ? "所在的磁碟只能讀取" : "這個資料夾沒有寫入權限");
    }
    return Done{};
}

}  // namespace

Outcome<Done> saveUserFile(const std::filesystem::path& folder, const std::vector<PersonRow>& rows,
                           const Cp950Codec& codec) {
    // Encoding comes first because it can fail on a field or on the size, and at this point no
    // file has been touched.
    auto bytes = encodeUser(rows, codec);
    if (!bytes.ok()) return Outcome<Done>::failure(bytes.error());
    const std::filesystem::path file = userFilePath(folder);
    auto writable = checkUserWritable(file);
    if (!writable.ok()) return writable;
    // One generation back: the file as it was before this save becomes "User.bak", and only
    // once that copy is whole is "User" replaced. A save that cannot keep the copy changes
    // nothing.
    if (checkFileReadable(file, kMaxUserFileBytes).access != FileAccess::Missing) {
        auto kept = copyFileAtomically(file, folder / kUserBackupFileName, kMaxUserFileBytes);
        if (!kept.ok()) {
            return Outcome<Done>::failure("無法保留使用者資料檔的備份，資料未儲存：" +
                                          kept.error());
        }
    }
    return writeFileAtomically(file, bytes.value());
}

Outcome<Done> checkPersonName(std::string_view name, const Cp950Codec& codec) {
    // TAB and line breaks are control characters too; testing them ahead of the general check
    // gives each its own message.
    if (name.find(kTab) != std::string_view::npos) {
        return Outcome<Done>::failure("姓名不能含有定位字元 (TAB)，請修改姓名後再試。");
    }
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return Outcome<Done>::failure("姓名不能含有換行，請修改姓名後再試。");
    }
    if (const auto control = utf8::firstControlCharacter(name)) {
        return Outcome<Done>::failure("姓名不能含有控制字元 (" +
                                      utf8::codePointName(control->code) + ")，請修改姓名後再試。");
    }
    // The encoded bytes are dropped: this is a trial run, so a character the code page lacks is
    // refused with the name and not at the save.
    auto encoded = codec.encode(name);
    if (!encoded.ok())
        return Outcome<Done>::failure("姓名中的" + encoded.error() + "，請改用其他字。");
    return Done{};
}

}  // namespace orv
