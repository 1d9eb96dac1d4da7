#pragma once

namespace merko::bench {

// Peak mode of the benchmark binary (`--peak-child MB`): applies a refresh reply of about MB
// megabytes in this fresh process and prints the reply's size, the peak resident growth while
// it was applied and the growth kept afterwards, in MB. Returns the exit code.
int measurePeakInThisProcess(int megabytes);

} // namespace merko::bench
