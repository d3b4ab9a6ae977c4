#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class Trial;
struct z_stream_s;

// Files from outside, as a hostile trial hands them to the game: damaged databases of the earlier edition, and
// pictures.

/// All the bytes of a file; none when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// Each path under a folder, with what it is: its type, and for a file its size and a hash of its bytes.
using FolderSnapshot = std::map<std::filesystem::path, std::string>;
/// Reads no special file, so a FIFO cannot block it.
FolderSnapshot TakeSnapshot(const std::filesystem::path& root);
/// What has changed, in words; empty when nothing has.
std::string CompareSnapshots(const FolderSnapshot& before, const FolderSnapshot& after);

/// A database made by these statements. It is made in a process of its own, which ends at once without closing it, as
/// a phone that dies does: so a transaction that the statements leave open stays in a hot journal beside the file, and
/// a database in WAL mode keeps its rows in the `-wal` file.
void MakeDatabase(const std::filesystem::path& file, const std::string& statements);
/// Two databases as a kill while a transaction over both commits leaves them: `transaction` runs on `file` with `other`
/// attached as "other", and the process ends as SQLite removes the transaction's super-journal, the step that commits
/// it: before the removal, or, when `isCommitted`, just after. The journals beside both files then name that
/// super-journal, which lies beside `file`.
void MakeTornTransaction(const std::filesystem::path& file, const std::filesystem::path& other,
                         const std::string& transaction, bool isCommitted);
/// A database with a few rows in every table that the import reads.
std::string GetSoundTables();

/// Bytes drawn by the trial.
std::string MakeGarbage(Trial& trial, std::size_t size);
/// Changes `count` bytes of the file at random, past the header that SQLite would otherwise refuse at once.
void Damage(Trial& trial, const std::filesystem::path& file, int count);

struct Colour {
    std::uint8_t red, green, blue, alpha;
};
/// A PNG of one colour. Only one row is held at a time, so even a huge picture costs little to make. A truncated one
/// stops early in its pixels.
std::string MakePng(int width, int height, Colour colour, bool isTruncated = false);
/// The fields of a PNG's header chunk after its size.
struct PngForm {
    char bitDepth = 8;
    char colourType = 6;
    char interlace = 0;
};
/// A PNG of these deflated picture data, in one chunk, whatever they inflate to.
std::string MakePngOfData(int width, int height, PngForm form, const std::string& deflated);
/// Deflates `bytes` into the stream, and flushes it as zlib's `flush` asks.
std::string Deflate(z_stream_s& stream, std::string_view bytes, int flush);
/// A PNG's signature and its header chunk, which give its size.
inline constexpr std::size_t kPngHeadBytes = 33;

struct JpegShape {
    int width = 8;
    int height = 8;
    /// 1 for grey, 3 for colour, 4 for inks.
    int components = 3;
    bool isProgressive = false;
    bool isArithmetic = false;
    /// Sequential, in one scan for each component.
    bool isScanPerComponent = false;
    /// Inks with Adobe's marker are kept inverted; without it, as they are.
    bool hasAdobeMarker = true;
};
/// A JPEG of one colour, as libjpeg writes it.
std::string MakeJpeg(const JpegShape& shape, Colour colour);
/// The progressive JPEG with `count` more scans of all its components before its end, each empty: a scan header with
/// no data after it, which costs the decoder a pass over the whole picture all the same.
std::string AddEmptyScans(std::string jpeg, int count);
/// A JPEG whose frame header, for a walk over its segments that takes the stray bytes FF 00 as a segment with a length,
/// is one of 1 x 1 inside a comment; the decoder skips the comment, and the frame that follows has `side` pixels on a
/// side. The file ends early in that frame's data, as little is needed to make a decoder fill it all.
std::string HideFrame(int side);
/// An SVG document of `side` pixels on a side behind the start of a PNG or JPEG file of 257 x 257, such as a decoder
/// that guesses the format from the content would find and draw. Nothing but the document follows the JPEG's frame
/// header.
std::string SvgBehindPng(int side);
std::string SvgBehindJpeg(int side);

/// The scans of a JPEG that libjpeg wrote, whose data has every FF byte followed by 00.
int CountScans(std::string_view jpeg);
