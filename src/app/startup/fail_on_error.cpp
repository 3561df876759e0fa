/*
 * Awaits a step and, if it throws a std::exception, copies the text out of the handler before
 * passing it to Application::Fail.
 */
#include "app/startup/fail_on_error.h"

#include <optional>
#include <string>

#include "engine/scene/frame/application.h"

namespace GameLogic {

engine::Routine FailOnError(engine::Routine step) {
    std::optional<std::string> reason;
    try {
        co_await std::move(step);
    } catch (const std::exception& error) {
        reason = error.what();
    }
    if (reason) {
        engine::Application::Fail(std::move(*reason));
    }
}

}  // namespace GameLogic
