#include "tools/drive/soak/HostileFiles.h"

#include <fmt/core.h>
#include <sqlite3.h>
// libjpeg needs the standard I/O declarations before it.
#include <jpeglib.h>
#include <unistd.h>
#include <zlib.h>
#include <cstdio>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/drive/soak/ChildProcess.h"
#include "tools/drive/soak/Trial.h"

namespace fs = std::filesystem;

namespace {

/// Of a database: SQLite checks it before anything else.
constexpr std::size_t kHeaderBytes = 100;
/// Of a truncated PNG's pixel data.
constexpr std::size_t kTruncatedBytes = 100;
/// Of the data that a hidden frame keeps after its scan header.
constexpr std::size_t kHiddenFrameDataBytes = 16;
/// The side that an SVG's disguise claims: a little more than a usual picture, well within what is taken.
constexpr std::uint32_t kDisguiseSide = 257;
constexpr std::string_view kJpegEnd = "\xff\xd9";

using namespace std::string_view_literals;

std::string Describe(const fs::directory_entry& entry) {
    const fs::file_status status = entry.symlink_status();
    switch (status.type()) {
        case fs::file_type::regular: {
            const std::string bytes = ReadFile(entry.path());
            return fmt::format("a file of {} bytes, hashed {:x}", bytes.size(), std::hash<std::string>()(bytes));
        }
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::symlink:
            return "a link to " + fs::read_symlink(entry.path()).string();
        case fs::file_type::fifo:
            return "a FIFO";
        default:
            return "a special file";
    }
}

void AppendBigEndian(std::string& bytes, std::uint32_t number) {
    for (const int shift : {24, 16, 8, 0}) {
        bytes.push_back(static_cast<char>(number >> shift));
    }
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    png += typed;
    AppendBigEndian(png, crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

/// Deflates the rows of the picture, one at a time.
std::string DeflateRows(int width, int height, Colour colour) {
    std::string row(1, '\0');  // no filter
    for (int x = 0; x < width; ++x) {
        row += {static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue),
                static_cast<char>(colour.alpha)};
    }
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    std::string deflated;
    for (int y = 0; y < height; ++y) {
        deflated += Deflate(stream, row, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&stream);
    return deflated;
}

}  // namespace

std::string Deflate(z_stream& stream, std::string_view bytes, int flush) {
    std::string deflated;
    std::array<Bytef, 64 * 1024> out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    do {
        stream.next_out = out.data();
        stream.avail_out = out.size();
        deflate(&stream, flush);
        deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    return deflated;
}

std::string ReadFile(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

FolderSnapshot TakeSnapshot(const fs::path& root) {
    FolderSnapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        snapshot[entry.path().lexically_relative(root)] = Describe(entry);
    }
    return snapshot;
}

std::string CompareSnapshots(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::string changes;
    for (const auto& [path, was] : before) {
        const auto now = after.find(path);
        if (now == after.end()) {
            changes += fmt::format("{} is gone; ", path.string());
        } else if (now->second != was) {
            changes += fmt::format("{} was {} and is {}; ", path.string(), was, now->second);
        }
    }
    for (const auto& [path, now] : after) {
        if (!before.contains(path)) changes += fmt::format("{} has appeared: {}; ", path.string(), now);
    }
    return changes;
}

namespace {

/// Runs the statements on the file, in a process of its own that `prepare` sets up first, and ends it with `status`
/// once they have run.
void Execute(
    const fs::path& file, const std::string& statements, int status, void (*prepare)() = [] {}) {
    fs::create_directories(file.parent_path());
    ChildProcess maker([&] {
        prepare();
        sqlite3* database = nullptr;
        char* error = nullptr;
        if (sqlite3_open(file.c_str(), &database) != SQLITE_OK ||
            sqlite3_exec(database, statements.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            fmt::print(stderr, "{}: {}\n", file.string(), error ? error : sqlite3_errmsg(database));
            _exit(EXIT_FAILURE);
        }
        // Not closed, and not even std::exit(): LeakSanitizer would count the open database as a leak.
        _exit(status);
    });
    if (const auto failure = maker.Wait()) throw DriveError(maker.GetOutput() + *failure);
}

// In the process of a torn transaction: the system's files, and whether the super-journal goes before the end.
sqlite3_vfs* g_systemFiles = nullptr;
bool g_isCommitted = false;

/// Removes files as the system does, but ends the process at the removal of a super-journal, whose name SQLite makes
/// from the main database's with "-mj" and random letters.
int RemoveOrEnd(sqlite3_vfs*, const char* name, int syncFolder) {
    const bool isSuperJournal = std::string_view(name).find("-mj") != std::string_view::npos;
    const int result =
        isSuperJournal && !g_isCommitted ? SQLITE_OK : g_systemFiles->xDelete(g_systemFiles, name, syncFolder);
    if (isSuperJournal) _exit(EXIT_SUCCESS);
    return result;
}

void EndAtTheCommit() {
    static sqlite3_vfs ending = *(g_systemFiles = sqlite3_vfs_find(nullptr));
    ending.zName = "end-at-the-commit";
    ending.xDelete = RemoveOrEnd;
    sqlite3_vfs_register(&ending, 1);
}

}  // namespace

void MakeDatabase(const fs::path& file, const std::string& statements) {
    Execute(file, statements, EXIT_SUCCESS);
}

void MakeTornTransaction(const fs::path& file, const fs::path& other, const std::string& transaction,
                         bool isCommitted) {
    g_isCommitted = isCommitted;
    std::string quoted;
    for (const char letter : other.string()) {
        quoted += letter == '\'' ? std::string("''") : std::string(1, letter);
    }
    const std::string statements = fmt::format("ATTACH '{}' AS other; BEGIN; {}; COMMIT;", quoted, transaction);
    // A commit that uses no super-journal ends here, which fails.
    Execute(file, statements, EXIT_FAILURE, EndAtTheCommit);
}

std::string GetSoundTables() {
    return R"(
        CREATE TABLE BubblesTable(row, col, color);
        INSERT INTO BubblesTable VALUES (0, 4, 1), (0, 5, 2), (1, 4, 3);
        CREATE TABLE ScoresTable(id, score);
        INSERT INTO ScoresTable VALUES (1, 4321);
        CREATE TABLE ReviewData(shown);
        INSERT INTO ReviewData VALUES ('true');
        CREATE TABLE GameDataTable(score, maxLives, lives, a, b, sound);
        INSERT INTO GameDataTable VALUES (120, 5, 3, 0, 0, 'true');
        CREATE TABLE IndexesTable(i);
        INSERT INTO IndexesTable VALUES (1), (2), (3);
        CREATE TABLE TotalScoreTable(total);
        INSERT INTO TotalScoreTable VALUES (98765);
        CREATE TABLE LevelsTable(type);
        INSERT INTO LevelsTable VALUES (2);
        CREATE TABLE OpenLevelsTable(level);
        INSERT INTO OpenLevelsTable VALUES (7);
        CREATE TABLE DataTable(colorBlind);
        INSERT INTO DataTable VALUES ('true');
        CREATE TABLE FlurryTable(original);
        INSERT INTO FlurryTable VALUES ('false');
    )";
}

std::string MakeGarbage(Trial& trial, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(trial.Below(256));
    }
    return bytes;
}

void Damage(Trial& trial, const fs::path& file, int count) {
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    const auto size = static_cast<int>(fs::file_size(file));
    if (size <= static_cast<int>(kHeaderBytes)) return;
    for (int change = 0; change < count; ++change) {
        stream.seekp(kHeaderBytes + trial.Below(size - static_cast<int>(kHeaderBytes)));
        stream.put(static_cast<char>(trial.Below(256)));
    }
}

std::string MakePng(int width, int height, Colour colour, bool isTruncated) {
    return MakePngOfData(
        width, height, {},
        isTruncated ? DeflateRows(width, 1, colour).substr(0, kTruncatedBytes) : DeflateRows(width, height, colour));
}

std::string MakePngOfData(int width, int height, PngForm form, const std::string& deflated) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header += {form.bitDepth, form.colourType, 0, 0, form.interlace};

    std::string png(kSignature);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", deflated);
    AppendChunk(png, "IEND", "");
    return png;
}

std::string MakeJpeg(const JpegShape& shape, Colour colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = static_cast<JDIMENSION>(shape.width);
    info.image_height = static_cast<JDIMENSION>(shape.height);
    info.input_components = shape.components;
    info.in_color_space = shape.components == 1 ? JCS_GRAYSCALE : shape.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    constexpr int kQuality = 90;
    jpeg_set_quality(&info, kQuality, TRUE);
    if (shape.isProgressive) jpeg_simple_progression(&info);
    info.arith_code = shape.isArithmetic ? TRUE : FALSE;
    if (!shape.hasAdobeMarker) info.write_Adobe_marker = FALSE;
    std::vector<jpeg_scan_info> script(shape.isScanPerComponent ? shape.components : 0);
    constexpr int kLastCoefficient = DCTSIZE2 - 1;
    for (std::size_t component = 0; component < script.size(); ++component) {
        script[component] = {.comps_in_scan = 1,
                             .component_index = {static_cast<int>(component)},
                             .Ss = 0,
                             .Se = kLastCoefficient,
                             .Ah = 0,
                             .Al = 0};
    }
    if (!script.empty()) {
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);

    const std::array<std::uint8_t, 4> inks{colour.red, colour.green, colour.blue, colour.alpha};
    std::vector<JSAMPLE> row;
    for (int x = 0; x < shape.width; ++x) {
        row.insert(row.end(), inks.begin(), inks.begin() + shape.components);
    }
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height) {
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string jpeg(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return jpeg;
}

std::string AddEmptyScans(std::string jpeg, int count) {
    // A first scan of the DC coefficients of every component, with the table that the last scans left, and no data.
    constexpr std::string_view kProgressiveFrame = "\xff\xc2"sv;
    constexpr std::string_view kScanStart = "\xff\xda"sv;
    constexpr std::string_view kCoefficients = "\x00\x00\x00"sv;
    // In the frame header: the count of components after the marker, the length, the precision and the size, and
    // then three bytes for each, its identifier first.
    constexpr std::size_t kComponentsAt = 9;
    constexpr std::size_t kComponentBytes = 3;
    constexpr int kFixedLength = 6;
    const std::size_t frame = jpeg.find(kProgressiveFrame);
    if (frame == std::string::npos) return jpeg;
    const int components = jpeg[frame + kComponentsAt];
    std::string scan(kScanStart);
    scan += {'\0', static_cast<char>(kFixedLength + 2 * components), static_cast<char>(components)};
    for (int component = 0; component < components; ++component) {
        scan += {jpeg[frame + kComponentsAt + 1 + kComponentBytes * component], '\0'};
    }
    scan += kCoefficients;

    std::string scans;
    scans.reserve(scan.size() * static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        scans += scan;
    }
    return jpeg.insert(jpeg.size() - kJpegEnd.size(), scans);
}

int CountScans(std::string_view jpeg) {
    constexpr std::string_view kScanStart = "\xff\xda"sv;
    int scans = 0;
    for (std::size_t at = jpeg.find(kScanStart); at != std::string_view::npos; at = jpeg.find(kScanStart, at + 1)) {
        ++scans;
    }
    return scans;
}

std::string HideFrame(int side) {
    // FF 00 and the two bytes after it are stray to the decoder; a walk that reads them as a segment of length 6 lands
    // inside the comment, on a frame of 1 x 1, and then on a marker without a length, where the comment ends.
    constexpr std::string_view kDisguise =
        "\xff\xd8"
        "\xff\x00\x00\x06"
        "\xff\xfe\x00\x11"
        "\xff\xc0\x00\x0b\x08\x00\x01\x00\x01\x01\x01\x11\x00"
        "\xff\xd0"sv;
    // A marker is two bytes; a frame header gives, after its marker, its length and its precision, the height and then
    // the width in two bytes each.
    constexpr std::size_t kMarkerBytes = 2;
    constexpr std::size_t kHeightAt = 5;
    constexpr std::size_t kWidthAt = 7;
    std::string frame = MakeJpeg({.components = 1}, {128, 128, 128, 255});
    const std::size_t header = frame.find("\xff\xc0");
    for (const std::size_t at : {header + kHeightAt, header + kWidthAt}) {
        frame[at] = static_cast<char>(side >> 8);
        frame[at + 1] = static_cast<char>(side);
    }
    // The scan's data starts after its header, whose length counts itself.
    const std::size_t scan = frame.find("\xff\xda") + kMarkerBytes;
    const std::size_t data =
        scan + (static_cast<std::uint8_t>(frame[scan]) << 8 | static_cast<std::uint8_t>(frame[scan + 1]));
    // Its own start of the image gives way to the disguise's. A walk that goes on to the end of the image finds it,
    // though the data before it is cut short.
    return std::string(kDisguise) + frame.substr(kMarkerBytes, data - kMarkerBytes + kHiddenFrameDataBytes) +
           std::string(kJpegEnd);
}

namespace {

std::string SvgOfSide(int side) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}"><rect width="{0}" )"
                       R"(height="{0}" fill="#f0f"/></svg>)",
                       side);
}

}  // namespace

std::string SvgBehindPng(int side) {
    return MakePng(kDisguiseSide, kDisguiseSide, {255, 0, 255, 255}).substr(0, kPngHeadBytes) + SvgOfSide(side);
}

std::string SvgBehindJpeg(int side) {
    // The start of the image and of a frame header of 8-bit samples whose length, like its size, has no zero byte:
    // a decoder that looks for the document's tag in the first bytes, as a text, stops at the first zero.
    constexpr std::string_view kFrameStart = "\xff\xd8\xff\xc0\x01\x01\x08"sv;
    std::string jpeg(kFrameStart);
    for (int dimension = 0; dimension < 2; ++dimension) {
        jpeg += {static_cast<char>(kDisguiseSide >> 8), static_cast<char>(kDisguiseSide)};
    }
    return jpeg + SvgOfSide(side);
}
