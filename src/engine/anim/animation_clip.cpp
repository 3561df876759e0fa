#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <concepts>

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

Quaternion Mix(Quaternion a, Quaternion b, float weight) {
    return glm::normalize(glm::slerp(a, b, weight));
}

/// The slerp's part that depends on the two rotations alone, worked out as the slerp does it.
RotationArc ArcBetween(Quaternion from, Quaternion to) {
    RotationArc arc{.to = to};
    float cosine = glm::dot(from, to);
    if (cosine < 0.0f) {
        arc.to = -to;
        cosine = -cosine;
    }
    arc.straight = cosine > 1.0f - glm::epsilon<float>();
    if (!arc.straight) {
        arc.angle = glm::acos(cosine);
        arc.sine = glm::sin(arc.angle);
    }
    return arc;
}

/// What Mix gives for `from` and the arc's other end, with the arc made beforehand.
Quaternion MixAlong(Quaternion from, const RotationArc& arc, float weight) {
    const Quaternion& to = arc.to;
    if (arc.straight) {
        return glm::normalize(Quaternion(glm::mix(from.w, to.w, weight), glm::mix(from.x, to.x, weight),
                                         glm::mix(from.y, to.y, weight), glm::mix(from.z, to.z, weight)));
    }
    return glm::normalize((glm::sin((1.0f - weight) * arc.angle) * from + glm::sin(weight * arc.angle) * to) /
                          arc.sine);
}

template <class V>
void Check(const Curve<V>& curve, const std::string& path) {
    if (curve.times.size() != curve.values.size()) {
        throw FormatError("the curve of \"{0}\" has {1} times and {2} values", path, curve.times.size(),
                          curve.values.size());
    }
    for (std::size_t i = 0; i < curve.times.size(); ++i) {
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
        const float span = times[next] - times[next - 1];
        place.weight = span > 0 ? (time - times[next - 1]) / span : 1.0f;
    }
    return place;
}

bool IsKeyAfter(const std::vector<float>& times, std::size_t next, float time) {
    // A NaN time passes neither test and is left to the search, which puts it after the last key.
    return next <= times.size() && (next == 0 || times[next - 1] <= time) &&
           (next == times.size() || time < times[next]);
}

}  // namespace

KeyPlace KeyPlace::Find(const std::vector<float>& times, float time) {
    return PlaceBefore(times, static_cast<std::size_t>(std::ranges::upper_bound(times, time) - times.begin()),
                       time);
}

KeyPlace KeyPlace::Find(const std::vector<float>& times, float time, std::uint32_t& key) {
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
        // Most rotations come from clips, whose curves are prepared: a sample then takes two sines.
        if (arcs.size() + 1 == values.size()) {
            return MixAlong(values[previous], arcs[previous], place.weight);
        }
    }
    return Mix(values[previous], values[next], place.weight);
}

template <class V>
void Curve<V>::Prepare() {
    arcs.clear();
    if constexpr (std::same_as<V, Quaternion>) {
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            arcs.push_back(ArcBetween(values[i], values[i + 1]));
        }
    }
}

template struct Curve<float>;
template struct Curve<Vector3>;
template struct Curve<Quaternion>;

void AnimationClip::ExtendTo(float length) {
    if (std::isfinite(length)) {
        m_set_length = std::max(m_set_length, length);
        Measure();
    }
}

void AnimationClip::SetTracks(std::vector<Track> tracks) {
    for (const Track& track : tracks) {
        Check(track.position, track.path);
        Check(track.rotation, track.path);
        Check(track.scale, track.path);
    }
    m_tracks = std::move(tracks);
    for (Track& track : m_tracks) {
        track.rotation.Prepare();
    }
    Measure();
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
    std::ranges::stable_sort(events, {}, &ClipEvent::time);
    m_events = std::move(events);
    Measure();
}

void AnimationClip::CrossedEvents(double before, double after, bool loops,
                                  std::vector<std::size_t>& crossed) const {
    if (m_events.empty() || !(after > before)) {
        return;
    }
    const double length = m_length;
    const auto cross = [&](double low, double high) {
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const double time = m_events[i].time;
            if ((time >= low && time < high) || (time == high && high == length)) {
                crossed.push_back(i);
            }
        }
    };
    if (!loops || length <= 0) {
        const double low = std::min(before, length);
        const double high = std::min(after, length);
        if (low < high) {
            cross(low, high);
        }
        return;
    }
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
    std::size_t size = sizeof(AnimationClip) + m_events.capacity() * sizeof(ClipEvent);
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
