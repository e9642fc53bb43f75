// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/option_record.h"

namespace tolvi {

// One option of an option group as the menu has it; its fields and their
// JSON keys are those of OptionRecord. Equality and hash over all fields.
using SpecificationDetailEntity = OptionRecord<"SpecificationDetailEntity">;

} // namespace tolvi
