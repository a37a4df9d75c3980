#pragma once

// The three views of the summary page, in the order of its selector.
namespace orvex::detail {

enum class ResumoSection { movimento, resultado, metas };

} // namespace orvex::detail
