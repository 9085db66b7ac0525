#pragma once
// Event types of the utility library's event dispatcher; nothing raises or listens for them yet.
namespace gulliver::GameEvents {

struct CoinAndTicketEvent {
    int coinAmount = 0;
    int ticketAmount = 0;
};
struct UpdateLevelEvent {};
struct NotifyShopEvent {};
struct UpdateListShopEvent {};

}  // namespace gulliver::GameEvents
