#include "tools/drive/soak/CostlyPictures.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

#include "engine/render/PictureDecoder.h"
#include "services/Pictures.h"
#include "tools/drive/Driver.h"
#include "tools/drive/soak/HostileFiles.h"
#include "tools/drive/soak/HostileGame.h"

namespace {

using namespace std::string_view_literals;

constexpr Colour kGrey{90, 90, 90, 255};
constexpr int kInks = 4;
constexpr int kMostScans = engine::PictureDecoder::kMostScans;
/// Of a side of a JPEG's block.
constexpr int kBlockSide = 8;
constexpr int kBlocksOfEachInk = (kMostPictureSide / kBlockSide) * (kMostPictureSide / kBlockSide);
constexpr int kLastCoefficient = kBlockSide * kBlockSide - 1;
/// Of the bytes of the slowest PNG, the same in every run. The generator's low bits are its weakest.
constexpr std::uint_fast32_t kRandomSeed = 7;
constexpr int kRandomLowBits = 16;

// Markers of a JPEG file.
constexpr char kScanStart = '\xda';
constexpr char kHuffmanTables = '\xc4';
constexpr std::string_view kJpegEnd = "\xff\xd9"sv;

/// Of the inks, at the largest side taken.
std::string MakeLargestJpeg(JpegShape shape) {
    shape.width = shape.height = kMostPictureSide;
    shape.components = kInks;
    return MakeJpeg(shape, kGrey);
}

/// A marker and its segment, whose length counts itself.
std::string Segment(char marker, std::string_view body) {
    const std::size_t length = body.size() + 2;
    return std::string{'\xff', marker, static_cast<char>(length >> 8), static_cast<char>(length)} + std::string(body);
}

/// The identifiers of the components, in the order of the frame header, which a walk over the segments before the
/// first scan finds.
std::string ComponentIds(std::string_view jpeg) {
    // After its marker and its length, a frame header gives the precision, the height and the width, the count of the
    // components and then three bytes for each, its identifier first.
    constexpr std::size_t kCountAt = 9;
    constexpr std::size_t kComponentBytes = 3;
    for (std::size_t at = 2; at + kCountAt < jpeg.size();) {
        const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
        const bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (isFrame) {
            std::string ids;
            for (int component = 0; component < jpeg[at + kCountAt]; ++component) {
                ids += jpeg[at + kCountAt + 1 + kComponentBytes * component];
            }
            return ids;
        }
        at += 2 + (static_cast<std::uint8_t>(jpeg[at + 2]) << 8 | static_cast<std::uint8_t>(jpeg[at + 3]));
    }
    throw DriveError("the JPEG has no frame header");
}

/// The header of a scan of these components, each with the same choice of tables, over the coefficients from `first`
/// to `last` and at the given bits of successive approximation.
std::string ScanHeader(std::string_view ids, char tables, int first, int last, int approximation = 0) {
    std::string body(1, static_cast<char>(ids.size()));
    for (const char id : ids) {
        body += {id, tables};
    }
    body += {static_cast<char>(first), static_cast<char>(last), static_cast<char>(approximation)};
    return Segment(kScanStart, body);
}

/// A Huffman table of one symbol, whose code is the single bit 0.
std::string OneSymbolTable(char classAndNumber, char symbol) {
    std::string body(1, classAndNumber);
    body += '\x01';
    body.append(15, '\0');
    body += symbol;
    return Segment(kHuffmanTables, body);
}

/// Entropy-coded data, written a few bits at a time, with the FF bytes stuffed as the format asks.
class EntropyBits {
public:
    void Put(std::uint32_t bits, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            m_byte = static_cast<std::uint8_t>(m_byte << 1 | (bits >> bit & 1));
            if (++m_count == 8) Flush();
        }
    }

    /// Pads the last byte with ones.
    std::string Finish() {
        while (m_count != 0)
            Put(1, 1);
        return m_data;
    }

private:
    void Flush() {
        m_data += static_cast<char>(m_byte);
        if (m_byte == 0xff) m_data += '\0';
        m_byte = 0;
        m_count = 0;
    }

    std::string m_data;
    std::uint8_t m_byte = 0;
    int m_count = 0;
};

std::string InsertBeforeEnd(std::string jpeg, std::string_view more) {
    return jpeg.insert(jpeg.size() - kJpegEnd.size(), more);
}

/// The checksum that ends a zlib stream, big-endian.
std::string ChecksumBytes(uLong checksum) {
    return {static_cast<char>(checksum >> 24), static_cast<char>(checksum >> 16), static_cast<char>(checksum >> 8),
            static_cast<char>(checksum)};
}

}  // namespace

std::string MakeArithmeticJpeg(bool isProgressive, int scans) {
    const std::string jpeg =
        MakeLargestJpeg({.isProgressive = isProgressive, .isArithmetic = true, .isScanPerComponent = !isProgressive});
    // Progressive, a scan of the DC coefficients: the arithmetic decoder goes over every block of each component.
    const std::string scan = ScanHeader(ComponentIds(jpeg), '\0', 0, isProgressive ? 0 : kLastCoefficient);
    return InsertBeforeEnd(jpeg, Repeat(scan, static_cast<std::size_t>(scans - CountScans(jpeg))));
}

std::string MakeRefiningJpeg(int scans) {
    const std::string jpeg = MakeLargestJpeg({.isProgressive = true});
    const std::string ids = ComponentIds(jpeg);
    // The end of a run of 2^14 blocks and more, in 14 more bits: with all of them set, the longest run there is.
    constexpr char kLongestEndOfBands = '\xe0';
    constexpr int kRunBits = 14;
    constexpr int kLongestRun = (1 << (kRunBits + 1)) - 1;
    constexpr char kAcTableOne = '\x11';
    EntropyBits data;
    for (int run = 0; run < (kBlocksOfEachInk + kLongestRun - 1) / kLongestRun; ++run) {
        data.Put(0, 1);
        data.Put((1 << kRunBits) - 1, kRunBits);
    }
    const std::string runs = data.Finish();
    // Every coefficient but the DC, refined from its second bit to its first.
    constexpr int kRefinement = 0x10;
    std::string more = OneSymbolTable(kAcTableOne, kLongestEndOfBands);
    for (int scan = CountScans(jpeg); scan < scans; ++scan) {
        more += ScanHeader(ids.substr(scan % ids.size(), 1), '\x01', 1, kLastCoefficient, kRefinement) + runs;
    }
    return InsertBeforeEnd(jpeg, more);
}

std::string MakeSequentialScansJpeg(std::size_t mostBytes) {
    const std::string jpeg = MakeLargestJpeg({.isScanPerComponent = true});
    // A block of no change in its DC and an end of band at once: two bits of zero, with the tables of one symbol.
    constexpr char kDcTableOne = '\x01';
    constexpr char kAcTableOne = '\x11';
    constexpr char kNoChange = '\0';
    constexpr char kEndOfBand = '\0';
    constexpr int kBitsOfABlock = 2;
    const std::string scan = ScanHeader(ComponentIds(jpeg), '\x11', 0, kLastCoefficient) +
                             std::string(kInks * kBlocksOfEachInk * kBitsOfABlock / 8, '\0');
    const std::string tables = OneSymbolTable(kDcTableOne, kNoChange) + OneSymbolTable(kAcTableOne, kEndOfBand);
    return InsertBeforeEnd(jpeg, tables + Repeat(scan, (mostBytes - jpeg.size() - tables.size()) / scan.size()));
}

std::string MakeRunOnPng(int width, int height, std::size_t inflatedBytes) {
    // Zeros deflated after a full flush deflate alike each time, so one stretch is made and repeated.
    constexpr std::size_t kStretch = std::size_t{1} << 20;
    constexpr std::size_t kRgbaBytes = 4;
    const std::string rows(static_cast<std::size_t>(height) * (1 + kRgbaBytes * width), '\0');
    const std::string zeros(kStretch, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string deflated = Deflate(stream, rows, Z_FULL_FLUSH);
    const std::string stretch = Deflate(stream, zeros, Z_FULL_FLUSH);
    if (Deflate(stream, zeros, Z_FULL_FLUSH) != stretch) throw DriveError("zeros deflate unlike each time");
    std::string end = Deflate(stream, {}, Z_FINISH);
    deflateEnd(&stream);

    const std::size_t stretches = inflatedBytes / kStretch;
    uLong checksum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    const uLong stretchChecksum = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), zeros.size());
    for (std::size_t each = 0; each < stretches; ++each) {
        checksum = adler32_combine(checksum, stretchChecksum, static_cast<z_off_t>(kStretch));
    }
    constexpr std::size_t kChecksumBytes = 4;
    end.replace(end.size() - kChecksumBytes, kChecksumBytes, ChecksumBytes(checksum));
    deflated += Repeat(stretch, stretches) + end;
    return MakePngOfData(width, height, {}, deflated);
}

std::string MakeSlowestPng() {
    // The seven passes of an interlaced picture, each as its first column and row and its steps across and down.
    struct Pass {
        int left, top, across, down;
    };
    constexpr std::array<Pass, 7> kPasses{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    constexpr char kPaeth = 4;
    constexpr int kPixelBytes = 8;
    constexpr PngForm kWideRgbaInterlaced{.bitDepth = 16, .colourType = 6, .interlace = 1};
    // Over random bytes the filter's choice of neighbour, made for every byte, is one that the processor cannot
    // foresee, as it can over zeros. Each pass repeats one row of them, which keeps the file far within the cap.
    std::minstd_rand random(kRandomSeed);
    std::string data;
    for (const Pass& pass : kPasses) {
        const int width = (kMostPictureSide - pass.left + pass.across - 1) / pass.across;
        const int height = (kMostPictureSide - pass.top + pass.down - 1) / pass.down;
        std::string row(1 + static_cast<std::size_t>(width) * kPixelBytes, '\0');
        row[0] = kPaeth;
        for (std::size_t at = 1; at < row.size(); ++at) {
            row[at] = static_cast<char>(random() >> kRandomLowBits);
        }
        data += Repeat(row, static_cast<std::size_t>(height));
    }
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const std::string deflated = Deflate(stream, data, Z_FINISH);
    deflateEnd(&stream);
    return MakePngOfData(kMostPictureSide, kMostPictureSide, kWideRgbaInterlaced, deflated);
}

std::string MakeLargestPng(Colour colour) {
    constexpr int kPixelBytes = 4;
    constexpr std::size_t kRowBytes = 1 + std::size_t{kMostPictureSide} * kPixelBytes;
    // Noise deflates to a little more than itself; the field to almost nothing.
    constexpr std::size_t kFieldBytes = 64 * 1024;
    constexpr std::size_t kNoiseRows = (kMostPictureBytes - kFieldBytes) / kRowBytes;
    std::minstd_rand noise(kMostPictureSide);
    std::string data;
    data.reserve(kRowBytes * kMostPictureSide);
    for (std::size_t row = 0; row < kNoiseRows; ++row) {
        data += '\0';
        for (int x = 0; x < kMostPictureSide * kPixelBytes; ++x) {
            data += static_cast<char>(noise());
        }
    }
    std::string field(1, '\0');
    for (int x = 0; x < kMostPictureSide; ++x) {
        field += {static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue),
                  static_cast<char>(colour.alpha)};
    }
    data += Repeat(field, kMostPictureSide - kNoiseRows);
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    const std::string deflated = Deflate(stream, data, Z_FINISH);
    deflateEnd(&stream);
    return MakePngOfData(kMostPictureSide, kMostPictureSide, {}, deflated);
}

std::vector<CostlyPicture> MakeCostlyPictures() {
    const std::string progressive = MakeLargestJpeg({.isProgressive = true});
    std::vector<CostlyPicture> pictures;
    pictures.push_back(
        {"JPEG, four inks, arithmetic, sequential, 256 empty scans", MakeArithmeticJpeg(false, kMostScans)});
    pictures.push_back(
        {"JPEG, four inks, arithmetic, progressive, 256 empty scans", MakeArithmeticJpeg(true, kMostScans)});
    pictures.push_back({"JPEG, four inks, progressive, 256 refinement scans", MakeRefiningJpeg(kMostScans)});
    pictures.push_back({"JPEG, four inks, progressive, 256 empty scans",
                        AddEmptyScans(progressive, kMostScans - CountScans(progressive))});
    pictures.push_back(
        {"JPEG, four inks, sequential, scans of data to 2 MB", MakeSequentialScansJpeg(kMostPictureBytes)});
    pictures.push_back({"the slowest JPEG taken: four inks, progressive, 24 scans", MakeSlowestJpeg()});
    pictures.push_back({"PNG of 1 x 1 whose data inflate to 2000 MB", MakeRunOnPng(1, 1, kMostRunOnBytes)});
    pictures.push_back({"PNG whose data inflate to 2000 MB past its rows",
                        MakeRunOnPng(kMostPictureSide, kMostPictureSide, kMostRunOnBytes)});
    pictures.push_back({"the slowest PNG taken: 16-bit RGBA, interlaced, Paeth, random", MakeSlowestPng()});
    return pictures;
}

std::string MakeSlowestJpeg() {
    // Past its first 18 scans, libjpeg's script, as many refinements of every coefficient of each ink as are taken.
    constexpr int kMostScansTaken = 24;
    return MakeRefiningJpeg(kMostScansTaken);
}
