#pragma once

// What a long run watches for growth. Each counts the objects of its kind in the process, those whose memory
// waits for the end of the frame included.

namespace engine {

int LiveNodeCount();
int LiveComponentCount();

}  // namespace engine
