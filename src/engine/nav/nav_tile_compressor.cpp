/*
 * Fulfils Detour's tile cache compressor interface with one bounds-checked copy: compress and
 * decompress are the same step with the buffers swapped, served by a single shared instance.
 */
#include "engine/nav/nav_tile_compressor.h"

#include <cstring>

#include <DetourTileCacheBuilder.h>

namespace engine {
namespace {

struct Uncompressed final : dtTileCacheCompressor {
    // Output is exactly as long as input.
    int maxCompressedSize(const int buffer_size) override { return buffer_size; }

    dtStatus compress(const unsigned char* buffer, const int buffer_size, unsigned char* compressed,
                      const int max_compressed_size, int* compressed_size) override {
        return Copy(buffer, buffer_size, compressed, max_compressed_size, compressed_size);
    }

    dtStatus decompress(const unsigned char* compressed, const int compressed_size, unsigned char* buffer,
                        const int max_buffer_size, int* buffer_size) override {
        return Copy(compressed, compressed_size, buffer, max_buffer_size, buffer_size);
    }

    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
        // A negative size has to fail here, before the cast below would turn it into a huge count.
        // On failure neither the destination nor the written count is touched.
        if (size < 0 || size > room) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(to, from, static_cast<std::size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

}  // namespace

dtTileCacheCompressor& NavTileCompressor() {
    static Uncompressed compressor;
    return compressor;
}

}  // namespace engine
