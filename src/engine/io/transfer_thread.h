#pragma once

#include <functional>
#include <memory>

namespace engine {

class Transfer;

/// Runs the transfer beside all others on one thread, which starts with the first and is joined at exit.
/// `ended` is posted to the main thread, unless the transfer is cancelled in time. From the main thread.
void StartTransfer(std::shared_ptr<Transfer> transfer, std::function<void()> ended);

/// Drops every transfer, unended, and joins the thread; the next transfer starts it again. From the main
/// thread.
void StopTransfers();

}  // namespace engine
