// A modal dialog laid out from one of the program's dialog templates.
#pragma once

#include <cstdint>

#include "platform/module/module.h"
#include "platform/module/resource_key.h"
#include "platform/ui/desktop.h"

// The dialog's result; -1 when the template is missing or broken.
int32_t RunTemplateDialog(Desktop& desktop, const Module& program, const ResourceKey& name,
                          const DialogHandler& handler);
