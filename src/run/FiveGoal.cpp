/*
 * Registers the array of goal templates under the single field name Goals.
 */
#include "run/FiveGoal.h"

void FiveGoal::reflect(engine::Reflect<FiveGoal>& r) {
    r.field("Goals", &FiveGoal::Goals);
}
