/*
 * Registers the test components under the names templates use, with their execution order.
 */
#include "Recorder.h"

namespace coretest {

void registerTestComponents() {
    engine::registerComponent<Recorder>("Recorder", 0);
    engine::registerComponent<EarlyRecorder, Recorder>("EarlyRecorder", -10);
    engine::registerComponent<Linker>("Linker", 0);
}

} // namespace coretest
