#pragma once
// RunInBackground: starts pure work on another thread and hands back its future. A browser page
// has no threads (unless served cross-origin isolated), so there the work runs at once, inline,
// and the future is ready when it returns.

#include <future>
#include <type_traits>
#include <utility>

namespace zentrak {

template <class Work>
std::future<std::invoke_result_t<Work>> RunInBackground(Work&& work) {
#ifdef __EMSCRIPTEN__
    using Result = std::invoke_result_t<Work>;
    std::promise<Result> done;
    if constexpr (std::is_void_v<Result>) {
        work();
        done.set_value();
    } else {
        done.set_value(work());
    }
    return done.get_future();
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace zentrak
