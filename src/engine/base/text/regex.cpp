/*
 * Wraps a PCRE2 pattern. The constructor compiles it, asks for machine code and sets limits on
 * steps and memory; after that the program is held as const and shared by copies of the Regex.
 * Every search runs through Program::Search, which makes its own match data for each call. FindAll
 * repeats that search along the text, and Replace is built on FindAll.
 */
#include "engine/base/text/regex.h"

// Must stand before the include: it makes the plain `pcre2_` names mean the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr std::uint32_t kMaxSteps = 5'000'000;
// The library takes this limit in kibibytes, so it comes to 64 MiB.
constexpr std::uint32_t kMaxHeapKibibytes = 64 * 1024;

template <auto Free>
struct Deleter {
    void operator()(auto* pointer) const { Free(pointer); }
};

std::string ErrorText(int code) {
    PCRE2_UCHAR text[256] = {};
    pcre2_get_error_message(code, text, sizeof text);
    return reinterpret_cast<const char*>(text);
}

PCRE2_SPTR Units(std::string_view text) {
    // An empty view may hold a null pointer, so the library is given a real one instead.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

}  // namespace

struct Regex::Program {
    std::unique_ptr<pcre2_code, Deleter<pcre2_code_free>> code;
    std::unique_ptr<pcre2_match_context, Deleter<pcre2_match_context_free>> limits;

    std::optional<RegexMatch> Search(std::string_view text, std::size_t from, std::uint32_t options) const;
};

std::optional<RegexMatch> Regex::Program::Search(std::string_view text, std::size_t from,
                                                 std::uint32_t options) const {
    const std::unique_ptr<pcre2_match_data, Deleter<pcre2_match_data_free>> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const auto run = [&](std::uint32_t mode) {
        return pcre2_match(code.get(), Units(text), text.size(), from, mode, data.get(), limits.get());
    };
    int result = run(options);
    if (result == PCRE2_ERROR_JIT_STACKLIMIT) {
        // The interpreter keeps its backtracking on the heap, where there is more room.
        result = run(options | PCRE2_NO_JIT);
    }
    if (result == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    // Exceeding the limits on steps or heap also ends here, as an error and not as "no match".
    if (result < 0) {
        throw Error("the pattern search failed: {0}", ErrorText(result));
    }

    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    RegexMatch match{.position = offsets[0]};
    // Sized by the pattern, while `result` is just one more than the highest group that took part.
    // "(a)|(b)" on "a" gives 2, and the third entry stays an empty view.
    match.groups.resize(pcre2_get_ovector_count(data.get()));
    for (int group = 0; group < result; ++group, offsets += 2) {
        // A group below the highest may be unset too, as group 1 is when that pattern matches "b".
        if (offsets[0] != PCRE2_UNSET) {
            match.groups[group] = text.substr(offsets[0], offsets[1] - offsets[0]);
        }
    }
    return match;
}

Regex::Regex(std::string_view pattern) {
    const auto program = std::make_shared<Program>();
    int error = 0;
    PCRE2_SIZE offset = 0;
    program->code.reset(pcre2_compile(Units(pattern), pattern.size(),
                                      PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset,
                                      nullptr));
    if (!program->code) {
        throw FormatError("bad pattern '{0}' at {1}: {2}", pattern, offset, ErrorText(error));
    }
    // Where machine code cannot be generated, searches fall back on the interpreter.
    pcre2_jit_compile(program->code.get(), PCRE2_JIT_COMPLETE);

    program->limits.reset(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(program->limits.get(), kMaxSteps);
    pcre2_set_heap_limit(program->limits.get(), kMaxHeapKibibytes);
    m_program = program;
}

bool Regex::Matches(std::string_view text) const {
    return Find(text).has_value();
}

std::optional<RegexMatch> Regex::Find(std::string_view text, std::size_t from) const {
    // A start equal to the size is allowed, since an empty match can stand at the very end.
    return from <= text.size() ? m_program->Search(text, from, 0) : std::nullopt;
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> matches;
    std::size_t from = 0;
    std::uint32_t options = 0;
    // The whole text is passed with a start offset, not a shortened view, so that lookbehinds and
    // anchors still see what stands before.
    while (std::optional<RegexMatch> match = m_program->Search(text, from, options)) {
        const std::size_t end = match->position + match->Text().size();
        // A repeated search that gets no further than `from` would keep the loop running for ever.
        if (options != 0 && end <= from) {
            break;
        }
        from = end;
        // After an empty match the same place is searched again, this time for a match that is not
        // empty there. "a*" on "baa" gives an empty match at 0, "aa" at 1 and an empty match at 3.
        options = match->Text().empty() ? PCRE2_NOTEMPTY_ATSTART : 0;
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string result;
    std::size_t done = 0;
    // All matches are found before the first replacement is called. The copying relies on their
    // coming in order and without overlap.
    for (const RegexMatch& match : FindAll(text)) {
        result += text.substr(done, match.position - done);
        result += replacement(match);
        done = match.position + match.Text().size();
    }
    result += text.substr(done);
    return result;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [replacement](const RegexMatch&) { return std::string(replacement); });
}

}  // namespace engine
