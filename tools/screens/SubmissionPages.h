// Pages of the submission composer on the contact sheet, with the seeded organisation's data:
// the composer for each kind of post, the link composer while its preview loads, the add-link
// sheet with an invalid link, channel selection and the name step.
#pragma once

namespace ui {
class Window;
}

namespace submissionpages {

void noteComposer(ui::Window& window);
/// The note composer with its description being typed into.
void noteComposerEditing(ui::Window& window);
void linkComposer(ui::Window& window);
void linkComposerLoading(ui::Window& window);
void photoComposer(ui::Window& window);
void videoComposer(ui::Window& window);
void addLinkSheet(ui::Window& window);
void channelSelection(ui::Window& window);
void identityStep(ui::Window& window);

} // namespace submissionpages
