#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PictureDecoder.h"

namespace engine {

/// The decoder of one format, behind PictureDecoder. Its two steps run in order, each at most once.
class PictureFormatDecoder {
public:
    virtual ~PictureFormatDecoder() = default;

    /// False, with the reason in `failure`, on any fault of the file.
    virtual bool readHeader(PictureHeader& header, std::string& failure) = 0;
    /// Fills `image`, which has the header's size, as 8-bit RGBA.
    virtual bool readPixels(Image& image, std::string& failure) = 0;
};

// Each reads either the bytes, or the open file when it is given.
std::unique_ptr<PictureFormatDecoder> makePngDecoder(std::string_view bytes, std::FILE* file);
std::unique_ptr<PictureFormatDecoder> makeJpegDecoder(std::string_view bytes, std::FILE* file, int mostScans);

}  // namespace engine
