#pragma once
// What the player owns of the shop's items, as the shop, the hunt and the home display see it:
// the record's lists and the home display's working copies of them.
namespace gulliver {

// Whether item `id` of kind 0 (body colour) or 1 (head accessory) is owned.
bool IsOwned(int kind, int id);
// Adds it to the working copy and to the record (not saved here). A body colour that the
// item-progress bar was working towards stops being its goal: the bar picks another colour at
// the next win and keeps the progress made.
void AddOwned(int kind, int id);

}  // namespace gulliver
