/*
 * Copies the row's id and text in every case, and title, link and picture address only from a
 * subject.
 */
#include "Views/Assistant/AssistantCollectionCellViewModel.h"

namespace ferrolin {

AssistantCollectionCellViewModel::AssistantCollectionCellViewModel(
    const AssistantCollectionViewRow& row)
    : id(row.id), message(row.text) {
    if (row.subject) {
        content = row.subject->title;
        endpoint = row.subject->deeplink;
        imageUrl_ = row.subject->imageUrl;
    }
}

} // namespace ferrolin
