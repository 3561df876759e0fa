#pragma once

#include <cstring>

#include <DetourTileCacheBuilder.h>

namespace engine {

/// Keeps the layers as they are: a map's few tiles are small, and the bundle is compressed already.
struct NavTileCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int buffer_size) override { return buffer_size; }

    dtStatus compress(const unsigned char* buffer, const int buffer_size, unsigned char* compressed,
                      const int max_compressed_size, int* compressed_size) override {
        if (buffer_size > max_compressed_size) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(compressed, buffer, static_cast<std::size_t>(buffer_size));
        *compressed_size = buffer_size;
        return DT_SUCCESS;
    }

    dtStatus decompress(const unsigned char* compressed, const int compressed_size, unsigned char* buffer,
                        const int max_buffer_size, int* buffer_size) override {
        if (compressed_size > max_buffer_size) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressed_size));
        *buffer_size = compressed_size;
        return DT_SUCCESS;
    }
};

}  // namespace engine
