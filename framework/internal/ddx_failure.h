// Internal to the framework: how a failed data exchange leaves the program's
// DoDataExchange and reaches UpdateData.
#pragma once

namespace fw {
struct DataExchangeFailure {};
} // namespace fw
