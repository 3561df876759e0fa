#include "engine/scene/bone_block.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/scene/node.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#define TOLVANE_WIDE_PALETTES 1
#endif

namespace engine {
namespace {

/// A bone's matrix: its pose, under the matrix of what it hangs from. Every way of reading a bone goes
/// through here, so that all give the same bits.
[[gnu::always_inline]] inline Matrix4 Placed(const TransformPose& pose, const Matrix4& above) {
    return PlaceUnder(above, pose.position, pose.rotation, pose.scale);
}

/// Where a read that keeps no matrices makes them, reused so that it stays in the cache.
std::span<Matrix4> ApartWorlds(std::size_t count) {
    thread_local std::vector<Matrix4> worlds;
    worlds.resize(count);
    return worlds;
}

#if TOLVANE_WIDE_PALETTES
/// What composing a body and its skin's palette at once reads and writes; see BoneBlock::FillPalette.
struct PaletteWork {
    std::span<const TransformPose> poses;
    std::span<const int> parents;
    const Matrix4& root;
    std::span<Matrix4> worlds;
    /// The bone of palette[0]; the palette's matrices follow the bones from there.
    std::size_t first;
    std::span<const Matrix4> bind_poses;
    std::span<Matrix4> palette;
};

/// This processor runs eight-lane instructions, and the system saves their registers.
bool HasWideLanes() {
    static const bool wide = __builtin_cpu_supports("avx");
    return wide;
}

/// A matrix's columns, each in both halves of an eight-lane register: one factor of a product that makes two
/// columns at once.
struct DoubledColumns {
    __m256 c0, c1, c2, c3;
};

[[gnu::target("avx"), gnu::always_inline]] inline DoubledColumns Doubled(const Matrix4& matrix) {
    return {_mm256_broadcast_ps(reinterpret_cast<const __m128*>(&matrix[0][0])),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(&matrix[1][0])),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(&matrix[2][0])),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(&matrix[3][0]))};
}

/// Columns j and j + 1 of Multiply's product of `a` and a matrix whose columns j and j + 1 are `pair`: the
/// same products in the same sums, lane by lane.
[[gnu::target("avx"), gnu::always_inline]] inline __m256 TimesPair(const DoubledColumns& a, __m256 pair) {
    __m256 sum = _mm256_mul_ps(a.c0, _mm256_permute_ps(pair, _MM_SHUFFLE(0, 0, 0, 0)));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(a.c1, _mm256_permute_ps(pair, _MM_SHUFFLE(1, 1, 1, 1))));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(a.c2, _mm256_permute_ps(pair, _MM_SHUFFLE(2, 2, 2, 2))));
    return _mm256_add_ps(sum, _mm256_mul_ps(a.c3, _mm256_permute_ps(pair, _MM_SHUFFLE(3, 3, 3, 3))));
}

/// BoneBlock::Compose with the palette's products, two columns at a time. The bits are those of the
/// four-lane path: the lanes do the same products and sums.
[[gnu::target("avx")]] void ComposeWithPaletteWide(const PaletteWork& work) {
    DoubledColumns above = Doubled(work.root);
    const std::size_t count = work.bind_poses.size();
    for (std::size_t i = 0; i < work.poses.size(); ++i) {
        const int parent = work.parents[i];
        // As in Compose: the bone before is mostly the parent, and the first hangs from the root.
        if (parent != static_cast<int>(i) - 1) {
            above = Doubled(parent >= 0 ? work.worlds[static_cast<std::size_t>(parent)] : work.root);
        }
        const TransformPose& pose = work.poses[i];
        const matrix_registers::Columns local =
            matrix_registers::Compose(pose.position, pose.rotation, pose.scale);
        const __m256 world01 = TimesPair(above, _mm256_set_m128(local.c1, local.c0));
        const __m256 world23 = TimesPair(above, _mm256_set_m128(local.c3, local.c2));
        float* const world = &work.worlds[i][0][0];
        _mm256_storeu_ps(world, world01);
        _mm256_storeu_ps(world + 8, world23);
        above = {
            _mm256_permute2f128_ps(world01, world01, 0x00), _mm256_permute2f128_ps(world01, world01, 0x11),
            _mm256_permute2f128_ps(world23, world23, 0x00), _mm256_permute2f128_ps(world23, world23, 0x11)};
        // Unsigned: a bone before the first wraps round to far beyond the palette.
        if (const std::size_t k = i - work.first; k < count) {
            const float* const bind = &work.bind_poses[k][0][0];
            float* const skin = &work.palette[k][0][0];
            _mm256_storeu_ps(skin, TimesPair(above, _mm256_loadu_ps(bind)));
            _mm256_storeu_ps(skin + 8, TimesPair(above, _mm256_loadu_ps(bind + 8)));
        }
    }
}
#endif

}  // namespace

bool BoneBlock::CanJoin(const Transform& transform) {
    return typeid(transform) == typeid(Transform) && !transform.m_block && !transform.GetNode().IsDestroyed();
}

BoneBlock::BoneBlock(const Transform& root, std::span<Transform* const> bones, std::vector<int>& places)
    : m_root(&root) {
    places.assign(bones.size(), kNotBone);
    std::unordered_map<const Transform*, int> place_of;
    std::vector<Transform*> path;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        path.clear();
        Transform* above = bones[i];
        while (above && above != &root) {
            path.push_back(above);
            above = above->m_parent;
        }
        if (!above || path.empty()) {
            continue;
        }
        // Down from the root, so that a parent always comes before its children.
        int parent = kTop;
        bool whole = true;
        for (auto step = path.rbegin(); step != path.rend(); ++step) {
            Transform& transform = **step;
            if (const auto found = place_of.find(&transform); found != place_of.end()) {
                parent = found->second;
                continue;
            }
            if (!CanJoin(transform)) {
                whole = false;
                break;
            }
            const int place = static_cast<int>(m_members.size());
            place_of.emplace(&transform, place);
            m_members.push_back(&transform);
            m_parents.push_back(parent);
            parent = place;
        }
        if (whole) {
            places[i] = place_of.at(bones[i]);
        }
    }

    m_poses.reserve(m_members.size());
    m_worlds.reserve(m_members.size());
    for (const Transform* member : m_members) {
        m_poses.push_back(*member->m_pose);
        m_worlds.push_back(*member->m_world);
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        Transform& member = *m_members[i];
        member.m_pose = &m_poses[i];
        member.m_world = &m_worlds[i];
        member.m_block = this;
        // From now on its animation turns it without a word.
        member.TellTurn();
        const Node& node = member.GetNode();
        for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
            if (!place_of.contains(&child->GetTransform())) {
                m_outside.push_back(&child->GetTransform());
            }
        }
        for (const auto& component : node.Components().subspan(1)) {
            if (component->Description().HearsMoves()) {
                m_movers.push_back(component.get());
            }
        }
    }
    // Fresh from the start: a stale block must find everything outside it stale too.
    Refresh();
}

BoneBlock::~BoneBlock() {
    Dissolve();
}

const Matrix4& BoneBlock::LocalToWorld(int bone) const {
    Refresh();
    return m_worlds[static_cast<std::size_t>(bone)].local_to_world;
}

Matrix4 BoneBlock::WorldMatrix(int bone) const {
    if (!m_stale) {
        return m_worlds[static_cast<std::size_t>(bone)].local_to_world;
    }
    m_heard = false;
    if (bone == m_apart_place) {
        return m_apart_matrix;
    }
    const Matrix4 world = ApartWorld(bone);
    m_apart_matrix = world;
    m_apart_place = bone;
    return world;
}

void BoneBlock::Compose(std::span<Matrix4> worlds) const {
    const Matrix4& root = m_root->LocalToWorld();
    // A bone mostly hangs from the one before it, whose matrix is then taken from the registers rather than
    // read back from where it was just stored: each bone waits on its parent, and the trip would lengthen it.
    // The first bone hangs from the root: kTop is the place before it.
    static_assert(kTop == -1);
    Matrix4 last = root;
    for (std::size_t i = 0; i < m_poses.size(); ++i) {
        const int parent = m_parents[i];
        if (parent != static_cast<int>(i) - 1) {
            last = parent != kTop ? worlds[static_cast<std::size_t>(parent)] : root;
        }
        last = Placed(m_poses[i], last);
        worlds[i] = last;
    }
}

Matrix4 BoneBlock::ApartWorld(int bone) const {
    // Down from the top, as Refresh goes: a skin's bounds follow a bone a step or two below the root.
    if (bone != m_path_bone) {
        std::array<std::int16_t, 4> path{};
        std::size_t length = 0;
        for (int above = bone; above != kTop; above = m_parents[static_cast<std::size_t>(above)]) {
            // A bone deeper than a kept path reaches, or at a place that it cannot hold, is made from its
            // parent's matrix.
            if (length == path.size() || above > std::numeric_limits<std::int16_t>::max()) {
                const auto place = static_cast<std::size_t>(bone);
                const int parent = m_parents[place];
                return Placed(m_poses[place], parent == kTop ? m_root->LocalToWorld() : ApartWorld(parent));
            }
            path[length++] = static_cast<std::int16_t>(above);
        }
        std::reverse(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length));
        m_path = path;
        m_path_length = static_cast<std::uint8_t>(length);
        m_path_bone = bone;
    }
    Matrix4 world = m_root->LocalToWorld();
    for (std::size_t step = 0; step < m_path_length; ++step) {
        world = Placed(m_poses[static_cast<std::size_t>(m_path[step])], world);
    }
    return world;
}

template <class Place>
void BoneBlock::FillPaletteAt(Place place, std::span<const Matrix4> bind_poses,
                              std::span<Matrix4> palette) const {
    if (ReadsApart()) {
        const std::span<Matrix4> worlds = ApartWorlds(m_poses.size());
        Compose(worlds);
        for (std::size_t i = 0; i < bind_poses.size(); ++i) {
            palette[i] = Multiply(worlds[place(i)], bind_poses[i]);
        }
        ReadApart();
        return;
    }
    Refresh();
    for (std::size_t i = 0; i < bind_poses.size(); ++i) {
        palette[i] = Multiply(m_worlds[place(i)].local_to_world, bind_poses[i]);
    }
}

void BoneBlock::FillPalette(std::span<const int> places, std::span<const Matrix4> bind_poses,
                            std::span<Matrix4> palette) const {
    FillPaletteAt([places](std::size_t i) { return static_cast<std::size_t>(places[i]); }, bind_poses,
                  palette);
}

void BoneBlock::FillPalette(int first, std::span<const Matrix4> bind_poses,
                            std::span<Matrix4> palette) const {
    const auto start = static_cast<std::size_t>(first);
#if TOLVANE_WIDE_PALETTES
    if (ReadsApart() && HasWideLanes()) {
        ComposeWithPaletteWide({.poses = m_poses,
                                .parents = m_parents,
                                .root = m_root->LocalToWorld(),
                                .worlds = ApartWorlds(m_poses.size()),
                                .first = start,
                                .bind_poses = bind_poses,
                                .palette = palette});
        ReadApart();
        return;
    }
#endif
    FillPaletteAt([start](std::size_t i) { return start + i; }, bind_poses, palette);
}

int BoneBlock::PlaceOf(const Transform& transform) const {
    // A bone's matrices lie at its place.
    return transform.m_block == this ? static_cast<int>(transform.m_world - m_worlds.data()) : kNotBone;
}

std::shared_ptr<const BoneBlock> BoneBlock::Holding(const Transform& transform) {
    return transform.m_block ? transform.m_block->weak_from_this().lock() : nullptr;
}

void BoneBlock::Dissolve() {
    if (std::exchange(m_dissolved, true)) {
        return;
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        Transform& member = *m_members[i];
        member.m_own_pose = m_poses[i];
        member.m_own_world = m_worlds[i];
        member.m_pose = &member.m_own_pose;
        member.m_world = &member.m_own_world;
        member.m_block = nullptr;
        member.m_stale = m_stale;
        member.m_move_heard = m_heard;
        member.m_placed = false;
        member.m_identity = Transform::Identity::Unknown;
    }
    m_members.clear();
    m_outside.clear();
    m_movers.clear();
}

void BoneBlock::TellMoved() {
    const bool outside = !std::exchange(m_outside_heard, true) && !m_outside.empty();
    const bool movers = !std::exchange(m_heard, true) && !m_movers.empty();
    if (!outside && !movers) {
        return;
    }
    // A listener may change the tree around the bones, which dissolves the block and empties its lists, or
    // destroy the block itself, a transform or a component: those that were outside the block or listening
    // when the move came hear of it, in their order, unless they die before their turn. So the walk reads
    // nothing of the block once the first of them has been told.
    struct Told {
        ObjectId id;
        Component* listener;
        bool outside;
    };
    std::array<Told, 8> few{};
    std::vector<Told> many;
    const std::size_t count = (outside ? m_outside.size() : 0) + (movers ? m_movers.size() : 0);
    if (count > few.size()) {
        many.resize(count);
    }
    const std::span<Told> told = count > few.size() ? std::span(many) : std::span(few).first(count);
    std::size_t next = 0;
    for (Transform* transform : outside ? std::span(m_outside) : std::span<Transform*>()) {
        told[next++] = {transform->Id(), transform, true};
    }
    for (Component* component : movers ? std::span(m_movers) : std::span<Component*>()) {
        told[next++] = {component->Id(), component, false};
    }
    for (const Told& one : told) {
        if (!one.id.IsAlive()) {
            continue;
        }
        if (one.outside) {
            static_cast<Transform*>(one.listener)->MarkMoved();
        } else {
            one.listener->DidMove();
        }
    }
}

void BoneBlock::Refresh() const {
    if (!m_stale) {
        return;
    }
    for (std::size_t i = 0; i < m_poses.size(); ++i) {
        const TransformPose& pose = m_poses[i];
        TransformWorld& world = m_worlds[i];
        const int parent = m_parents[i];
        if (parent != kTop) {
            const TransformWorld& above = m_worlds[static_cast<std::size_t>(parent)];
            world.local_to_world = Placed(pose, above.local_to_world);
            world.world_rotation = above.world_rotation * pose.rotation;
        } else {
            world.local_to_world = Placed(pose, m_root->LocalToWorld());
            world.world_rotation = m_root->m_world->world_rotation * pose.rotation;
        }
    }
    m_stale = false;
    m_heard = false;
    m_outside_heard = false;
}

}  // namespace engine
