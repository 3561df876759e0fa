#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace GameLogic {

/// Positions by signed 64-bit handle, in one flat table: a look-up hashes the handle and reads the
/// buckets that follow its home, mostly the first. Removal moves the followers back, so that the table
/// never fills with markers of removed entries.
class HandleIndex {
public:
    /// The position under `handle`; null when there is none. Valid until the next change.
    const std::size_t* Find(std::int64_t handle) const {
        const std::size_t at = Locate(handle);
        return at == kNone ? nullptr : &m_buckets[at].position;
    }

    bool Contains(std::int64_t handle) const { return Find(handle) != nullptr; }

    /// False, and nothing changes, when the handle is in the index already.
    bool Insert(std::int64_t handle, std::size_t position) {
        if (Contains(handle)) {
            return false;
        }
        // At most half full, so that a look-up that misses stops soon.
        if ((m_size + 1) * 2 > m_buckets.size()) {
            Rehash(m_buckets.empty() ? kMinBuckets : m_buckets.size() * 2);
        }
        Place(handle, position);
        ++m_size;
        return true;
    }

    /// Gives a handle in the index a new position.
    void Move(std::int64_t handle, std::size_t position) {
        if (const std::size_t at = Locate(handle); at != kNone) {
            m_buckets[at].position = position;
        }
    }

    /// False when the handle was not in the index.
    bool Erase(std::int64_t handle) {
        std::size_t hole = Locate(handle);
        if (hole == kNone) {
            return false;
        }
        m_buckets[hole].position = kEmpty;
        // Each follower that a look-up would no longer reach across the hole moves into it.
        for (std::size_t at = Next(hole); m_buckets[at].position != kEmpty; at = Next(at)) {
            const std::size_t home = Home(m_buckets[at].handle);
            if (((at - home) & Mask()) >= ((at - hole) & Mask())) {
                m_buckets[hole] = m_buckets[at];
                m_buckets[at].position = kEmpty;
                hole = at;
            }
        }
        --m_size;
        return true;
    }

    void Clear() {
        m_buckets.clear();
        m_size = 0;
    }

    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

private:
    struct Bucket {
        std::int64_t handle = 0;
        std::size_t position = kEmpty;
    };

    /// The position of an empty bucket, and the bucket that Locate finds for a missing handle.
    static constexpr std::size_t kEmpty = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t kNone = kEmpty;
    static constexpr std::size_t kMinBuckets = 16;

    /// The bucket that holds `handle`, or kNone.
    std::size_t Locate(std::int64_t handle) const {
        if (m_buckets.empty()) {
            return kNone;
        }
        for (std::size_t at = Home(handle);; at = Next(at)) {
            const Bucket& bucket = m_buckets[at];
            if (bucket.position == kEmpty) {
                return kNone;
            }
            if (bucket.handle == handle) {
                return at;
            }
        }
    }

    std::size_t Mask() const { return m_buckets.size() - 1; }
    std::size_t Next(std::size_t at) const { return (at + 1) & Mask(); }

    /// Handles are mostly given out in sequence: the multiplication spreads neighbours over the table, whose
    /// size is two to the power of the bits that the shift leaves.
    std::size_t Home(std::int64_t handle) const {
        constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>((static_cast<std::uint64_t>(handle) * kSpread) >> m_shift);
    }

    void Place(std::int64_t handle, std::size_t position) {
        std::size_t at = Home(handle);
        while (m_buckets[at].position != kEmpty) {
            at = Next(at);
        }
        m_buckets[at] = Bucket{handle, position};
    }

    void Rehash(std::size_t buckets) {
        std::vector<Bucket> old = std::exchange(m_buckets, std::vector<Bucket>(buckets));
        m_shift = 64 - std::countr_zero(buckets);
        for (const Bucket& bucket : old) {
            if (bucket.position != kEmpty) {
                Place(bucket.handle, bucket.position);
            }
        }
    }

    std::vector<Bucket> m_buckets;
    std::size_t m_size = 0;
    int m_shift = 64;
};

}  // namespace GameLogic
