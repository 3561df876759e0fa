#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/value.h"
#include "engine/scene/types/field_codec.h"

namespace engine {

/// What a turn from one rotation to the next takes of the two rotations alone.
struct RotationArc {
    /// The second rotation, or its negation where that is the shorter way round.
    Quaternion to;
    /// Radians, from 0 to a quarter turn.
    float angle = 0;
    /// The two are so close that they are mixed straight.
    bool straight = false;

    static RotationArc Between(Quaternion from, Quaternion to);
};

/// Where a time falls among a curve's keys, the same for every curve with those times.
struct KeyPlace {
    /// The first key later than the time: 0 before the first key, the number of keys after the last.
    std::size_t next = 0;
    /// How far the time has come from the key before `next` toward it, from 0 to 1; 0 outside the keys.
    float weight = 0;

    /// Where `time` falls among `times`. `key` is where the last call found its time, and a time in that
    /// span or the next is found without a search; any value of `key` gives the same place.
    static KeyPlace Find(const std::vector<float>& times, float time, std::uint32_t& key);
    /// The same, searched.
    static KeyPlace Find(const std::vector<float>& times, float time);
};

/// Values over time, held before the first key and after the last. V is float, Vector3 or Quaternion.
template <class V>
struct Curve {
    /// In seconds, never falling.
    std::vector<float> times;
    /// One for each time.
    std::vector<V> values;
    /// Jumps from key to key.
    bool stepped = false;
    /// For rotations, one for each key but the last, made by Prepare. Empty until then, and each sample
    /// works its turn out anew; either way gives the same bits.
    std::vector<RotationArc> arcs;

    bool IsEmpty() const { return times.empty(); }
    /// Works out the turns between the keys of a rotation curve once, for a curve that will not change
    /// again; does nothing to other curves.
    void Prepare();
    /// The curve must not be empty.
    V At(float time) const;
    /// The same, for a caller that samples the curve again and again at times that mostly rise a little:
    /// `key` is where the last call found its time, and a time in that span or the next is found without a
    /// search. Any value of `key` gives the same result.
    V At(float time, std::uint32_t& key) const;
    /// The value at a place found among these times, or the times of a curve with the same times.
    V At(const KeyPlace& place) const;
};

/// Four turns side by side, component by component, one lane a turn: what mixing them reads, laid out as it
/// reads it. A lane without a turn of its own holds a still one, from no rotation to none.
struct alignas(16) TurnQuad {
    /// The first rotations' components, in the order that a Quaternion lies in memory.
    std::array<std::array<float, 4>, 4> from{};
    /// The arcs' other ends, the same way.
    std::array<std::array<float, 4>, 4> to{};
    std::array<float, 4> angle{};
    /// All ones in a lane whose turn is mixed straight.
    std::array<std::uint32_t, 4> straight{};

    TurnQuad();
    /// Lane `lane` turns from `from` along `arc`.
    void Set(std::size_t lane, const Quaternion& from, const RotationArc& arc);
    /// Writes the four rotations at the weights, one a lane, to `mixed`.
    void Mix(const std::array<float, 4>& weights, std::array<Quaternion, 4>& mixed) const;
    /// Mix for a run of quads at one weight: rotation `i` of `mixed` gets lane i % 4 of quad i / 4, for as
    /// many as `mixed` holds, which must be no more than the quads have. The same bits as a Mix a quad, but
    /// the roots and divisions of one quad run while the next is mixed.
    static void MixAll(std::span<const TurnQuad> quads, float weight, std::span<Quaternion> mixed);
};

/// Mixes rotations along their arcs four at a time, for a caller that samples many rotation curves: the
/// divisions, roots and sines of four turns take the time of one. Each Add writes what the curve's At gives
/// at the place, at once or by the next Flush, whichever mixes; the curve and the target must last until
/// then. Every rotation sample goes through one, so that a batch and a single At give the same bits.
class RotationMixer {
public:
    RotationMixer() = default;
    RotationMixer(const RotationMixer&) = delete;
    RotationMixer& operator=(const RotationMixer&) = delete;
    ~RotationMixer() { Flush(); }

    /// Inline: a clip's sampling loop calls it for every track.
    [[gnu::always_inline]] void Add(const Curve<Quaternion>& curve, const KeyPlace& place,
                                    Quaternion& target) {
        const std::size_t next = place.next;
        const std::vector<Quaternion>& values = curve.values;
        if (next == 0 || next >= values.size() || curve.stepped) {
            // A later sample of a target still waiting must land after it.
            if (std::find(m_targets.begin(), m_targets.begin() + m_count, &target) !=
                m_targets.begin() + m_count) {
                Flush();
            }
            target = next == 0 ? values.front() : values[std::min(next, values.size()) - 1];
            return;
        }
        const std::size_t lane = m_count;
        m_from[lane] = &values[next - 1];
        if (curve.arcs.size() + 1 == values.size()) {
            m_arcs[lane] = &curve.arcs[next - 1];
        } else {
            m_made[lane] = RotationArc::Between(values[next - 1], values[next]);
            m_arcs[lane] = &m_made[lane];
        }
        m_weights[lane] = place.weight;
        m_targets[lane] = &target;
        if (++m_count == kLanes) {
            Flush();
        }
    }

    /// Writes the rotations still waiting.
    void Flush() {
        if (m_count > 0) {
            Mix();
        }
    }

private:
    static constexpr std::size_t kLanes = 4;

    void Mix();

    std::array<const Quaternion*, kLanes> m_from{};
    std::array<const RotationArc*, kLanes> m_arcs{};
    std::array<float, kLanes> m_weights{};
    std::array<Quaternion*, kLanes> m_targets{};
    /// The arcs of curves that were not prepared.
    std::array<RotationArc, kLanes> m_made{};
    std::size_t m_count = 0;
    TurnQuad m_turns;
};

/// A curve of one number, written as keys `[[time, value], ...]`.
template <>
struct FieldCodec<Curve<float>> : CopiedAsIs<Curve<float>> {
    static void Read(Curve<float>& field, const Authored& value);
};

/// The curves of one node's local placement. A part without keys is not animated.
struct Track {
    /// Names from the animated root down, such as "Hips/Spine". Empty for the root itself.
    std::string path;
    Curve<Vector3> position;
    Curve<Quaternion> rotation;
    Curve<Vector3> scale;
};

/// Calls a described method on every component of the animated root that has it.
struct ClipEvent {
    float time = 0;
    std::string method;
    /// None, an int or a text.
    Value argument;
};

/// A piece of motion with its events, as a ".glb" holds them.
class AnimationClip final : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : Asset(std::move(name)) {}

    /// In seconds: up to the last key or event, unless it was set to more.
    float Length() const { return m_length; }
    void ExtendTo(float length);
    bool Loops() const { return m_loops; }
    void SetLoops(bool loops) { m_loops = loops; }

    const std::vector<Track>& Tracks() const { return m_tracks; }
    /// Only for a clip that is not in use yet. Raises FormatError for a curve that is not valid.
    void SetTracks(std::vector<Track> tracks);
    /// By rising time.
    const std::vector<ClipEvent>& Events() const { return m_events; }
    /// Raises FormatError for a time that is negative or not finite, or an argument that is not an int or
    /// text.
    void SetEvents(std::vector<ClipEvent> events);
    /// Appends the index of each event that the time passes on its way from `before` to `after`, in seconds,
    /// once for every crossing: a long step may go through a looping clip many times, up to a bound. An event
    /// on the clip's last instant is crossed as that is reached.
    void CrossedEvents(double before, double after, bool loops, std::vector<std::size_t>& crossed) const;

    /// Where every track has a smooth rotation curve and all of them have the same times: for each span
    /// between two keys, the turns of all tracks in that span, four tracks a quad in the tracks' order, so
    /// that a pose reads its rotations in one run of memory, which a crowd on a few clips keeps in the
    /// cache. Quad `span * TurnQuadsPerSpan() + i` holds tracks 4i to 4i + 3 from key `span` on. Empty for
    /// any other clip. Made when the tracks are set.
    const std::vector<TurnQuad>& Turns() const { return m_turns; }
    std::size_t TurnQuadsPerSpan() const { return (m_tracks.size() + 3) / 4; }

    std::size_t RuntimeMemorySize() const override;

private:
    void Measure();
    void PackTurns();

    std::vector<Track> m_tracks;
    std::vector<ClipEvent> m_events;
    std::vector<TurnQuad> m_turns;
    float m_length = 0;
    float m_set_length = 0;
    bool m_loops = false;
};

using AnimationClips = std::vector<Shared<AnimationClip>>;

}  // namespace engine
