/*
 * Samples keyed curves at a time, mixes rotations four at a time in SSE registers, and keeps a
 * clip's tracks, events and length. A time is first turned into a KeyPlace, the next key and a
 * weight, from which a curve mixes its two neighbouring values. Whatever about a pair of rotations
 * does not depend on the weight is worked out beforehand as a RotationArc, and stored lane by lane
 * in a TurnQuad. SetTracks must therefore check the curves, prepare the arcs and pack the quads in
 * that order, and each change of tracks, events or set length measures the clip again.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <stdexcept>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "engine/base/error.h"

namespace engine {
namespace {

/// A long frame over a short looping clip still crosses each event, up to this many passes.
constexpr double kMaxPassesPerStep = 1000;

float Mix(float a, float b, float weight) {
    return a + (b - a) * weight;
}

Vector3 Mix(Vector3 a, Vector3 b, float weight) {
    return a + (b - a) * weight;
}

/// sin(x) for x from 0 to a quarter turn, within two units of the last place, on four numbers at once: an odd
/// polynomial fitted to the sine over that span, which takes a few products where the library's sine takes a
/// call and a reduction of its argument.
__m128 QuarterSine(__m128 x) {
    // The sum is built from the highest power down, in the square of x. Adding x itself last keeps
    // small angles precise.
    const __m128 squared = _mm_mul_ps(x, x);
    __m128 sum = _mm_set1_ps(2.60577986e-06f);
    sum = _mm_add_ps(_mm_mul_ps(sum, squared), _mm_set1_ps(-1.98096022e-04f));
    sum = _mm_add_ps(_mm_mul_ps(sum, squared), _mm_set1_ps(8.33306648e-03f));
    sum = _mm_add_ps(_mm_mul_ps(sum, squared), _mm_set1_ps(-1.66666597e-01f));
    return _mm_add_ps(x, _mm_mul_ps(_mm_mul_ps(x, squared), sum));
}

/// `when` ? `then` : `otherwise`, lane by lane, for a mask of all ones or all zeros.
__m128 Choose(__m128 when, __m128 then, __m128 otherwise) {
    return _mm_or_ps(_mm_and_ps(when, then), _mm_andnot_ps(when, otherwise));
}

template <class V>
void Check(const Curve<V>& curve, const std::string& path) {
    if (curve.times.size() != curve.values.size()) {
        throw FormatError("the curve of \"{0}\" has {1} times and {2} values", path, curve.times.size(),
                          curve.values.size());
    }
    for (std::size_t i = 0; i < curve.times.size(); ++i) {
        // Equal neighbouring times pass and make a jump, while falling ones would break the binary
        // search in KeyPlace::Find. The test for finiteness is needed because a NaN passes both
        // comparisons.
        if (!std::isfinite(curve.times[i]) || curve.times[i] < 0 ||
            (i > 0 && curve.times[i] < curve.times[i - 1])) {
            throw FormatError("the curve of \"{0}\" has a time that is negative or falls", path);
        }
    }
}

template <class V>
float LastTime(const Curve<V>& curve) {
    return curve.IsEmpty() ? 0.0f : curve.times.back();
}

/// The place of a time, given the first key later than it.
KeyPlace PlaceBefore(const std::vector<float>& times, std::size_t next, float time) {
    KeyPlace place{.next = next};
    if (next > 0 && next < times.size()) {
        // With keys at 0 and 2, time 0.5 gives next 1 and weight 0.25. Two keys at one time would
        // divide by zero, so the later one counts in full.
        const float span = times[next] - times[next - 1];
        place.weight = span > 0 ? (time - times[next - 1]) / span : 1.0f;
    }
    return place;
}

// Tells without a search whether `next` is the first key later than the time. It may equal the
// number of keys, which means that the time has reached the last one.
bool IsKeyAfter(const std::vector<float>& times, std::size_t next, float time) {
    // A NaN time passes neither test and is left to the search, which puts it after the last key.
    return next <= times.size() && (next == 0 || times[next - 1] <= time) &&
           (next == times.size() || time < times[next]);
}

/// TurnQuad::Mix at weights already loaded, inline so that a run of quads overlaps their roots and divisions.
[[gnu::always_inline]] inline void MixQuad(const TurnQuad& quad, __m128 weight, Quaternion* mixed) {
    // The aligned loads need the quad's arrays to start on 16-byte boundaries. A register holds
    // the same part of four rotations, so the four are computed side by side and only turned round
    // at the end.
    const __m128 rest = _mm_sub_ps(_mm_set1_ps(1.0f), weight);
    const __m128 turn = _mm_load_ps(quad.angle.data());
    const __m128 mixed_straight = _mm_load_ps(reinterpret_cast<const float*>(quad.straight.data()));
    // The slerp: sin((1 - w) a) from + sin(w a) to, over sin(a), a length that the normalising below takes
    // out anyway. Rotations too close for that are mixed straight.
    const __m128 of_from = Choose(mixed_straight, rest, QuarterSine(_mm_mul_ps(rest, turn)));
    const __m128 of_to = Choose(mixed_straight, weight, QuarterSine(_mm_mul_ps(weight, turn)));
    std::array<__m128, 4> parts{};
    for (std::size_t part = 0; part < 4; ++part) {
        parts[part] = _mm_add_ps(_mm_mul_ps(of_from, _mm_load_ps(quad.from[part].data())),
                                 _mm_mul_ps(of_to, _mm_load_ps(quad.to[part].data())));
    }
    const __m128 length =
        _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(parts[0], parts[0]), _mm_mul_ps(parts[1], parts[1])),
                               _mm_add_ps(_mm_mul_ps(parts[2], parts[2]), _mm_mul_ps(parts[3], parts[3]))));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), length);
    // As glm::normalize does, a rotation of no length becomes none, and so does one that is not a number.
    const __m128 measurable = _mm_cmpgt_ps(length, _mm_setzero_ps());
    // The identity is read part by part as it lies in memory, like the inputs in TurnQuad::Set, so
    // nothing here depends on whether w is stored first or last.
    const Quaternion identity(1, 0, 0, 0);
    const auto* none = reinterpret_cast<const float*>(&identity);
    for (std::size_t part = 0; part < 4; ++part) {
        parts[part] = Choose(measurable, _mm_mul_ps(parts[part], inverse), _mm_set1_ps(none[part]));
    }
    // Back to one rotation a register.
    _MM_TRANSPOSE4_PS(parts[0], parts[1], parts[2], parts[3]);
    // Four rotations are written whatever the caller needs, so `mixed` must have room for four. It
    // need not be aligned.
    for (std::size_t lane = 0; lane < 4; ++lane) {
        _mm_storeu_ps(reinterpret_cast<float*>(&mixed[lane]), parts[lane]);
    }
}

}  // namespace

// A rotation and its negative turn things the same way, so a negative cosine flips the target to
// take the shorter way round. A dot product of -0.5 becomes 0.5 and an angle of about 1.047. With
// the cosine no longer negative, the angle is at most a quarter turn, the range that QuarterSine
// covers.
RotationArc RotationArc::Between(Quaternion from, Quaternion to) {
    RotationArc arc{.to = to};
    float cosine = glm::dot(from, to);
    if (cosine < 0.0f) {
        arc.to = -to;
        cosine = -cosine;
    }
    // Between nearly equal rotations both sines come close to 0, and so would the length to
    // normalise by.
    arc.straight = cosine > 1.0f - glm::epsilon<float>();
    if (!arc.straight) {
        arc.angle = glm::acos(cosine);
    }
    return arc;
}

// Fills each lane with the identity, so that a quad filled only in part still mixes valid
// rotations in the rest.
TurnQuad::TurnQuad() {
    const Quaternion none(1, 0, 0, 0);
    const RotationArc still{.to = none, .straight = true};
    for (std::size_t lane = 0; lane < 4; ++lane) {
        Set(lane, none, still);
    }
}

void TurnQuad::Set(std::size_t lane, const Quaternion& first, const RotationArc& arc) {
    static_assert(sizeof(Quaternion) == 4 * sizeof(float));
    const auto* from_parts = reinterpret_cast<const float*>(&first);
    const auto* to_parts = reinterpret_cast<const float*>(&arc.to);
    // Stored by part and then by lane, so that one load fetches the same part of four rotations.
    for (std::size_t part = 0; part < 4; ++part) {
        from[part][lane] = from_parts[part];
        to[part][lane] = to_parts[part];
    }
    angle[lane] = arc.angle;
    // All ones or all zeros, because Choose uses it as a bit mask.
    straight[lane] = arc.straight ? ~0u : 0u;
}

void TurnQuad::Mix(const std::array<float, 4>& weights, std::array<Quaternion, 4>& mixed) const {
    MixQuad(*this, _mm_loadu_ps(weights.data()), mixed.data());
}

void TurnQuad::MixAll(std::span<const TurnQuad> quads, float weight, std::span<Quaternion> mixed) {
    if (mixed.size() > quads.size() * 4) {
        throw std::out_of_range("more rotations than the quads hold");
    }
    const __m128 weights = _mm_set1_ps(weight);
    const std::size_t whole = mixed.size() / 4;
    for (std::size_t quad = 0; quad < whole; ++quad) {
        MixQuad(quads[quad], weights, &mixed[quad * 4]);
    }
    // MixQuad writes four rotations, more than the span has left, so the last ones go through a
    // buffer. For 10 rotations, two quads are written directly and two rotations are copied from
    // the third.
    if (const std::size_t rest = mixed.size() % 4; rest > 0) {
        std::array<Quaternion, 4> last;
        MixQuad(quads[whole], weights, last.data());
        std::copy_n(last.begin(), rest, &mixed[whole * 4]);
    }
}

void RotationMixer::Mix() {
    // All sources are read before any target is written, so a target may also be a source. The
    // pointers must stay valid until this runs. Lanes from m_count on keep older contents; they
    // are mixed too, but their results are dropped.
    for (std::size_t lane = 0; lane < m_count; ++lane) {
        m_turns.Set(lane, *m_from[lane], *m_arcs[lane]);
    }
    std::array<Quaternion, kLanes> mixed;
    m_turns.Mix(m_weights, mixed);
    for (std::size_t lane = 0; lane < m_count; ++lane) {
        *m_targets[lane] = mixed[lane];
    }
    m_count = 0;
}

KeyPlace KeyPlace::Find(const std::vector<float>& times, float time) {
    // A time exactly on a key counts as past it: with keys at 0, 1 and 2, time 1 gives next 2 and
    // weight 0.
    return PlaceBefore(times, static_cast<std::size_t>(std::ranges::upper_bound(times, time) - times.begin()),
                       time);
}

KeyPlace KeyPlace::Find(const std::vector<float>& times, float time, std::uint32_t& key) {
    // The key from the last call is tried first, then the one after it, which suits playback that
    // moves forward in small steps. Both are checked against the times, so a stale or too large
    // key costs only the binary search.
    std::size_t next = key;
    if (!IsKeyAfter(times, next, time)) {
        const bool one_on = IsKeyAfter(times, next + 1, time);
        next = one_on ? next + 1
                      : static_cast<std::size_t>(std::ranges::upper_bound(times, time) - times.begin());
    }
    key = static_cast<std::uint32_t>(next);
    return PlaceBefore(times, next, time);
}

template <class V>
V Curve<V>::At(float time) const {
    return At(KeyPlace::Find(times, time));
}

template <class V>
V Curve<V>::At(float time, std::uint32_t& key) const {
    return At(KeyPlace::Find(times, time, key));
}

// Holds the first value before the first key and the last value from the last key on. The curve
// must have at least one key, since front and back of an empty vector are undefined. Between keys,
// values 10 and 20 at weight 0.25 give 12.5, or 10 if the curve is stepped.
template <class V>
V Curve<V>::At(const KeyPlace& place) const {
    const std::size_t next = place.next;
    if (next == 0) {
        return values.front();
    }
    if (next >= values.size()) {
        return values.back();
    }
    const std::size_t previous = next - 1;
    if (stepped) {
        return values[previous];
    }
    if constexpr (std::same_as<V, Quaternion>) {
        Quaternion mixed;
        RotationMixer mixer;
        mixer.Add(*this, place, mixed);
        mixer.Flush();
        return mixed;
    } else {
        return Mix(values[previous], values[next], place.weight);
    }
}

// Leaves one arc fewer than there are values, with arc i leading from value i to value i + 1. It
// has to run again whenever the values change. Other types than rotations need no arcs.
template <class V>
void Curve<V>::Prepare() {
    arcs.clear();
    if constexpr (std::same_as<V, Quaternion>) {
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            arcs.push_back(RotationArc::Between(values[i], values[i + 1]));
        }
    }
}

// The templates are defined in this source file, so a curve of another type needs its own line
// here to link.
template struct Curve<float>;
template struct Curve<Vector3>;
template struct Curve<Quaternion>;

void AnimationClip::ExtendTo(float length) {
    if (std::isfinite(length)) {
        // Kept apart from the measured length, so that later measuring cannot shorten the clip
        // below it. A smaller length than before changes nothing.
        m_set_length = std::max(m_set_length, length);
        Measure();
    }
}

void AnimationClip::SetTracks(std::vector<Track> tracks) {
    // All curves are checked before the old tracks are replaced, so a bad one throws and leaves
    // the clip as it was.
    for (const Track& track : tracks) {
        Check(track.position, track.path);
        Check(track.rotation, track.path);
        Check(track.scale, track.path);
    }
    m_tracks = std::move(tracks);
    for (Track& track : m_tracks) {
        track.rotation.Prepare();
    }
    PackTurns();
    Measure();
}

void AnimationClip::PackTurns() {
    m_turns.clear();
    if (m_tracks.empty()) {
        return;
    }
    const std::vector<float>& times = m_tracks.front().rotation.times;
    // One span and weight can serve all tracks only if their rotations have exactly the same key
    // times and none is stepped. Fewer than two keys leave no span to pack. Otherwise m_turns
    // stays empty.
    const bool packable = times.size() > 1 && std::ranges::all_of(m_tracks, [&](const Track& track) {
                              return !track.rotation.stepped && track.rotation.times == times;
                          });
    if (!packable) {
        return;
    }
    const std::size_t quads = TurnQuadsPerSpan();
    // Quads lie span after span, so that one moment reads a single run of them. With two quads a
    // span, track 5 in span 1 goes to quad 1 * 2 + 1 = 3, lane 1.
    m_turns.resize((times.size() - 1) * quads);
    for (std::size_t span = 0; span + 1 < times.size(); ++span) {
        for (std::size_t i = 0; i < m_tracks.size(); ++i) {
            const Curve<Quaternion>& rotation = m_tracks[i].rotation;
            m_turns[span * quads + i / 4].Set(i % 4, rotation.values[span], rotation.arcs[span]);
        }
    }
}

void AnimationClip::SetEvents(std::vector<ClipEvent> events) {
    for (const ClipEvent& event : events) {
        if (!std::isfinite(event.time) || event.time < 0) {
            throw FormatError("the event \"{0}\" of clip \"{1}\" has no valid time", event.method, Name());
        }
        const Value::Kind kind = event.argument.GetKind();
        if (kind != Value::Kind::None && kind != Value::Kind::Int32 && kind != Value::Kind::Text) {
            throw FormatError("the event \"{0}\" of clip \"{1}\" takes neither nothing, an int nor a text",
                              event.method, Name());
        }
    }
    // Events at the same time keep the order they were given in. The indices that CrossedEvents
    // reports refer to this sorted list.
    std::ranges::stable_sort(events, {}, &ClipEvent::time);
    m_events = std::move(events);
    Measure();
}

// Takes times that run on without wrapping, and appends to `crossed` without clearing it. Events
// come pass by pass, and by time within a pass, so an event that is crossed in several passes is
// listed several times.
void AnimationClip::CrossedEvents(double before, double after, bool loops,
                                  std::vector<std::size_t>& crossed) const {
    if (m_events.empty() || !(after > before)) {
        return;
    }
    const double length = m_length;
    const auto cross = [&](double low, double high) {
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const double time = m_events[i].time;
            // The lower bound counts and the upper does not, so steps that follow one another
            // report an event once. The end of the clip is the exception, since no later range in
            // the same pass would reach an event there.
            if ((time >= low && time < high) || (time == high && high == length)) {
                crossed.push_back(i);
            }
        }
    };
    if (!loops || length <= 0) {
        // Once both times are past the end they clamp to the same value, and the last event is not
        // reported again.
        const double low = std::min(before, length);
        const double high = std::min(after, length);
        if (low < high) {
            cross(low, high);
        }
        return;
    }
    // With a length of 2, a step from 1.5 to 4.5 covers passes 0 to 2 with the ranges 1.5 to 2, 0
    // to 2 and 0 to 0.5. A step that ends exactly on a multiple of the length gives an empty last
    // range, so events at 0 wait for the next step.
    const double first = std::floor(before / length);
    const double last = std::min(std::floor(after / length), first + kMaxPassesPerStep);
    for (double pass = first; pass <= last; ++pass) {
        const double low = std::max(before - pass * length, 0.0);
        const double high = std::min(after - pass * length, length);
        if (low < high) {
            cross(low, high);
        }
    }
}

// Takes the longest of the set length, the last keys and the events. The last key of a curve is
// its latest because Check refuses falling times.
void AnimationClip::Measure() {
    float length = m_set_length;
    for (const Track& track : m_tracks) {
        length =
            std::max({length, LastTime(track.position), LastTime(track.rotation), LastTime(track.scale)});
    }
    for (const ClipEvent& event : m_events) {
        length = std::max(length, event.time);
    }
    m_length = length;
}

void FieldCodec<Curve<float>>::Read(Curve<float>& field, const Authored& value) {
    // Starts from an empty curve, so nothing of the old field remains. The keys [0, 1] and [0.5,
    // 3] give times 0 and 0.5 with values 1 and 3.
    field = {};
    for (const Authored& key : value.Items()) {
        const std::vector<Authored> parts = key.Items();
        if (parts.size() != 2) {
            key.Fail("expected a key [time, value]");
        }
        field.times.push_back(ReadAs<float>(parts[0]));
        field.values.push_back(ReadAs<float>(parts[1]));
    }
    Check(field, value.Location());
}

std::size_t AnimationClip::RuntimeMemorySize() const {
    // Capacities are counted rather than sizes, because room that a vector has reserved takes
    // memory too.
    std::size_t size = sizeof(AnimationClip) + m_events.capacity() * sizeof(ClipEvent) +
                       m_turns.capacity() * sizeof(TurnQuad);
    for (const Track& track : m_tracks) {
        size += sizeof(Track) + track.path.capacity();
        size += track.position.times.capacity() * sizeof(float) +
                track.position.values.capacity() * sizeof(Vector3);
        size += track.rotation.times.capacity() * sizeof(float) +
                track.rotation.values.capacity() * sizeof(Quaternion);
        size +=
            track.scale.times.capacity() * sizeof(float) + track.scale.values.capacity() * sizeof(Vector3);
    }
    return size;
}

}  // namespace engine
