/*
 * Pays for an inspection with a ticket, or grants tickets first and then pays with one. Both ways
 * end in InspectWithTicket(), so the count is checked and lowered in a single place.
 */
#include "UI/AlertsAndPopups/InspectionAlertView.h"

#include <string>

#include "General/GeneralData.h"
#include "engine/ui/UIText.h"

// The two buttons exclude each other: tickets show one, none shows the other.
void InspectionAlertView::Refresh() {
    const int tickets = GeneralData::Instance().InspectionTickets();
    if (engine::UIText* text = _txt_inpectionTicketsAvailable.Get()) text->SetText(std::to_string(tickets));
    if (engine::SceneObject* button = _inspectWithTicketButton.Get()) button->SetActive(tickets >= 1);
    if (engine::SceneObject* button = _inspectWithAdButton.Get()) button->SetActive(tickets < 1);
}

bool InspectionAlertView::InspectWithTicket(const std::function<void()>& startInspection) {
    GeneralData& data = GeneralData::Instance();
    if (data.InspectionTickets() < 1) return false;
    // Spent before the inspection starts, so the callback already sees the lowered count.
    data.SetInspectionTickets(data.InspectionTickets() - 1);
    Refresh();
    if (startInspection) startInspection();
    return true;
}

void InspectionAlertView::InspectWithRV(std::function<void()> startInspection) {
    // The reward may arrive after the card has gone, so it holds a reference it can test.
    engine::Ref<InspectionAlertView> self = this;
    auto reward = [self, startInspection = std::move(startInspection)] {
        GeneralData& data = GeneralData::Instance();
        data.SetInspectionTickets(data.InspectionTickets() + data.InspectionTicketsForRV());
        if (InspectionAlertView* view = self.Get()) {
            view->InspectWithTicket(startInspection);
        }  // else the card went meanwhile: the tickets stay the player's
    };
    if (showRewardedGrant) {
        showRewardedGrant(reward);
    } else {
        reward();
    }
}
