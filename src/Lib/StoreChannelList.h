// Stores the channel list of a program, replacing the one stored before.
#pragma once

#include "Models/ChannelDecodable.h"

#include "platform/objectdb/Database.h"

#include <vector>

namespace ferrolin {

/// In one write transaction of `store`: deletes the stored channels that `channels` no longer
/// names, stores each channel with its position in `channels` as its index (a stored channel
/// of the same id is overwritten, its item list emptied), and deletes the items that no feed
/// and no channel lists any more. Throws the store's errors; then nothing is changed.
void storeChannelList(const std::vector<ChannelDecodable>& channels, objectdb::Database& store);

} // namespace ferrolin
