/*
 * Turns text or compressed bytes into plain bytes in two independent decoders, each giving nothing
 * on bad input rather than the part decoded so far.
 */
#include "engine/core/Encoding.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>

namespace engine {

std::optional<std::string> decodeBase64(std::string_view text) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr int kBitsPerDigit = 6;
    constexpr int kBitsPerByte = 8;

    while (text.ends_with('=')) {
        text.remove_suffix(1);
    }
    std::string bytes;
    unsigned pending = 0;
    int pendingBits = 0;
    for (const char digit : text) {
        const std::size_t value = kDigits.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        // Bits already written out stay above the pending ones, and the cast to char drops them:
        // "TW" gives 19 << 6 | 22 = 1238, then 1238 >> 4 = 77, an 'M', with four bits left
        // waiting.
        pending = pending << kBitsPerDigit | static_cast<unsigned>(value);
        pendingBits += kBitsPerDigit;
        if (pendingBits >= kBitsPerByte) {
            pendingBits -= kBitsPerByte;
            bytes.push_back(static_cast<char>(pending >> pendingBits));
        }
    }
    return bytes;
}

std::optional<std::string> inflateGzip(std::string_view compressed) {
    constexpr int kExpectGzipHeader = 16;

    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + kExpectGzipHeader) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<const Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::string bytes;
    int status = Z_OK;
    // Truncated input ends the loop too: when inflate can make no progress it returns Z_BUF_ERROR,
    // which is not Z_STREAM_END.
    while (status == Z_OK) {
        std::array<char, 4096> chunk;
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return bytes;
}

}  // namespace engine
