#pragma once

#include <zlib.h>

#include <string>

#include "engine/render/Image.h"
#include "services/RequestWrapper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJava.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

/// A running engine with a fake Java side.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() { RequestWrapper::cached.clear(); }

    /// The bytes of a square picture's file.
    static std::string pngOfWidth(int width) {
        const TempFolder folder;
        EXPECT_TRUE(engine::Image(width, width).savePng(folder.path() / "picture.png"));
        return folder.read("picture.png");
    }

    /// The bytes of a black PNG file of one bit a pixel: a few kilobytes, whatever its side, which decoded take four
    /// bytes a pixel.
    static std::string blackPngOfSide(std::uint32_t side) {
        // Each row is a filter byte and eight pixels a byte.
        const std::string rows(side * (1 + (side + 7) / 8), '\0');
        std::string deflated(compressBound(rows.size()), '\0');
        uLongf length = deflated.size();
        compress(reinterpret_cast<Bytef*>(deflated.data()), &length, reinterpret_cast<const Bytef*>(rows.data()),
                 rows.size());
        deflated.resize(length);
        const std::string header = bigEndian(side) + bigEndian(side) + std::string{1, 0, 0, 0, 0};
        return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", deflated) +
               pngChunk("IEND", "");
    }

    /// One chunk of a PNG file: its length, its type, its data and their checksum.
    static std::string pngChunk(std::string_view type, const std::string& data) {
        const std::string typed = std::string(type) + data;
        const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
        return bigEndian(data.size()) + typed + bigEndian(crc32(0, bytes, typed.size()));
    }

    static std::string bigEndian(std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    }

    FakeJava m_java;
};
