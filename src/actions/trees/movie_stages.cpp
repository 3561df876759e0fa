/*
 * Holds one process-wide pointer, null until Install; a later Install replaces it without deleting
 * the old object.
 */
#include "actions/trees/movie_stages.h"

namespace ActionSystem {
namespace {

IMovieStages* g_stages = nullptr;

}  // namespace

IMovieStages* IMovieStages::Get() {
    return g_stages;
}

void IMovieStages::Install(IMovieStages* stages) {
    g_stages = stages;
}

}  // namespace ActionSystem
