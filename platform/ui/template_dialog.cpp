/*
 * Loads the named dialog template from the program's resources and runs it on the desktop, whose
 * result is passed on.
 */
#include "platform/ui/template_dialog.h"

#include "platform/templates/template_parser.h"

int32_t RunTemplateDialog(Desktop& desktop, const Module& program, const ResourceKey& name,
                          const DialogHandler& handler) {
    const auto dialog = LoadDialogTemplate(program, name);
    if (!dialog.value) return -1;
    return desktop.RunDialog(*dialog.value, handler);
}
