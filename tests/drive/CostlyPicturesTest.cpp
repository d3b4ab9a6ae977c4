#include "tools/drive/soak/CostlyPictures.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <array>

#include "engine/render/PictureDecoder.h"
#include "services/Pictures.h"

namespace {

/// The bytes that the picture data of a PNG of one data chunk inflate to; none when they do not end as a zlib stream
/// with its checksum.
std::size_t CountInflatedBytes(const std::string& png) {
    // The data chunk follows the signature and the header chunk, and starts with its length and its type.
    constexpr std::size_t kDataAt = 33 + 8;
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(png.data() + kDataAt));
    stream.avail_in = static_cast<uInt>(png.size() - kDataAt);
    std::array<Bytef, 64 * 1024> out;
    std::size_t count = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = out.data();
        stream.avail_out = out.size();
        result = inflate(&stream, Z_NO_FLUSH);
        count += out.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? count : 0;
}

TEST(CostlyPicturesTest, EachIsWithinTheCapsAndCostsWhatItSays) {
    for (const auto& [name, bytes] : MakeCostlyPictures()) {
        SCOPED_TRACE(name);
        EXPECT_LE(bytes.size(), kMostPictureBytes);
        engine::PictureDecoder decoder{std::string_view(bytes)};
        const std::optional<engine::PictureHeader> header = decoder.readHeader();
        ASSERT_TRUE(header);
        EXPECT_LE(std::max(header->width, header->height), kMostPictureSide);
    }
    constexpr std::size_t kMore = std::size_t{8} << 20;
    EXPECT_EQ(CountInflatedBytes(MakeRunOnPng(3, 2, kMore)), 2 * (1 + 3 * 4) + kMore);
}

}  // namespace
