// What the assistant's fuzz targets share: an answer body decoded as its format, the round trip
// of the format's writer, and the answer's messages written to the assistant's in-memory store
// as its screens write them, then read back as the screens read them.
//
// Each input stores into a conversation of its own controller, which deletes it with its rows
// when it goes away at the end of the input, so one input's records never meet the next's.
#pragma once

#include "API/ZRJSONDecoder.h"
#include "Lib/AssistantStore.h"
#include "Lib/Storage.h"
#include "Models/AssistantNotificationResponseCodable.h"
#include "Models/AssistantResponseCodable.h"
#include "Modules/Assistant/AssistantController.h"
#include "Modules/Assistant/AssistantNotificationTableElementFactory.h"
#include "Modules/Assistant/AssistantSectionObjectFactory.h"
#include "platform/coding/DecodingError.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace fuzz::assistant {

/// The input as the JSON object of an answer body (empty when it is none).
inline QJsonObject body(const std::uint8_t* data, std::size_t size) {
    return QJsonDocument::fromJson(bytes(data, size)).object();
}

/// `json` decoded as `Answer`, as the assistant's client decodes its answers; nothing when it
/// is not one. When it is, what the format's writer makes of it must read back the same.
template <typename Answer> std::optional<Answer> decoded(const QJsonObject& json) {
    const auto decode = [](const QJsonObject& object) -> std::optional<Answer> {
        try {
            return ferrolin::ZRJSONDecoder().decode<Answer>(object);
        } catch (const coding::DecodingError&) {
            return std::nullopt;
        }
    };
    const std::optional<Answer> answer = decode(json);
    if (answer) {
        const std::optional<Answer> again = decode(answer->toJSON());
        check(again.has_value(), "a written assistant answer decodes");
        check(again && *again == *answer, "a written assistant answer reads back the same");
    }
    return answer;
}

/// Delivers the store's changes to `controller` and reads every section back as its screen does.
inline void readBack(ferrolin::AssistantController& controller) {
    QCoreApplication::sendPostedEvents();
    for (int index = 0; index < controller.numberOfSections(); ++index)
        controller.sectionModel(index);
}

/// Stores `messages` after the search conversation, as the search screen stores an answer's
/// messages (joined to what is already there where they continue it).
inline void storeMessages(const std::vector<ferrolin::AssistantResponseCodable>& messages) {
    ferrolin::AssistantController conversation(
        QString::fromLatin1(ferrolin::AssistantController::Constants::search), nullptr,
        ferrolin::AssistantStore::shared());
    try {
        const std::vector<ferrolin::AssistantSectionObject> sections =
            conversation.mergeSections(ferrolin::AssistantSectionObjectFactory::sections(messages));
        ferrolin::Storage::shared().updateAssistantSectionArray(
            sections, conversation.sectionsSourceId(), ferrolin::AssistantStore::shared(), false);
        // A second answer continues the conversation the first one left.
        ferrolin::Storage::shared().updateAssistantSectionArray(
            conversation.mergeSections(ferrolin::AssistantSectionObjectFactory::sections(messages)),
            conversation.sectionsSourceId(), ferrolin::AssistantStore::shared(), false);
    } catch (const std::exception& error) {
        conversation.showError(error);
    }
    readBack(conversation);
}

/// Stores a page of notifications as the notifications list does: the first page replaces the
/// list, the next one goes on top of it.
inline void storeNotifications(const ferrolin::AssistantNotificationResponseCodable& page) {
    ferrolin::AssistantController list(
        QString::fromLatin1(ferrolin::AssistantController::Constants::notifications), nullptr,
        ferrolin::AssistantStore::shared());
    std::vector<ferrolin::AssistantSectionArrayObject::SectionPair> pairs;
    for (const auto& notification : page.notifications)
        pairs.push_back(
            ferrolin::AssistantNotificationTableElementFactory::sectionPair(notification));
    for (const bool firstPage : {true, false}) {
        try {
            ferrolin::Storage::shared().writeAssistantSectionArray(
                pairs, list.sectionsSourceId(), ferrolin::AssistantStore::shared(), firstPage);
        } catch (const std::exception& error) {
            list.showError(error);
        }
    }
    readBack(list);
}

} // namespace fuzz::assistant
