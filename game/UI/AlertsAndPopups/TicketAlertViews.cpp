/*
 * Gates the haggle panel and a car's inspection behind ticket counts kept in GeneralData. When
 * enabled, both views read their count and show either the ticket button or the ad button. The ad
 * path wraps its reward in a callback that goes to showRewardedGrant or, with no such hook, runs
 * directly; the callback adds the tickets first and carries on through the view if that still
 * exists. Inspecting takes a ticket here, while the haggle path just checks that there is one.
 */
#include "UI/AlertsAndPopups/TicketAlertViews.h"

#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GeneralData.h"
#include "General/Money.h"
#include "General/ResourceHandler.h"
#include "UI/InterfaceManager.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"

namespace {}  // namespace

void HaggleAlertView::OnEnable() {
    const int tickets = GeneralData::Instance().HaggleTickets();
    if (engine::UIText* text = _txt_bargainTicketsAvailable.Get()) text->SetText(std::to_string(tickets));
    // The two conditions are complements, so one button replaces the other: 1 ticket shows the
    // bargain button, 0 the ad button.
    if (engine::SceneObject* button = _bargainWithTicketButton.Get()) button->SetActive(tickets >= 1);
    if (engine::SceneObject* button = _bargainWithAdButton.Get()) button->SetActive(tickets < 1);
    GetObject().SetAsLastSibling();
    if (engine::SceneObject* parent = GetObject().Parent()) parent->SetAsLastSibling();
}

void HaggleAlertView::Haggle() {
    SFXHandler_Gameplay::PlayClick();
    if (GeneralData::Instance().HaggleTickets() < 1) {
        HaggleWithRV();
    } else {
        ShowHagglePanel();
    }
    // The alert is hidden on both paths, possibly before a grant has answered. The click was
    // played on entry, hence false.
    CloseAlert(false);
}

void HaggleAlertView::HaggleWithRV() {
    engine::Ref<HaggleAlertView> self = this;
    auto reward = [self] {
        if (HaggleAlertView* view = self.Get()) {
            view->HaggleRewardForRV();
        } else {
            // The alert went with its scene; the ticket is still the player's.
            GeneralData& data = GeneralData::Instance();
            data.SetHaggleTickets(data.HaggleTickets() + kTicketsPerGrant);
        }
    };
    if (showRewardedGrant) {
        showRewardedGrant(reward);
    } else {
        reward();
    }
}

void HaggleAlertView::HaggleRewardForRV() {
    GeneralData& data = GeneralData::Instance();
    // The ticket is added before the panel is opened, so the player has it even when the panel
    // fails to load.
    data.SetHaggleTickets(data.HaggleTickets() + kTicketsPerGrant);
    ShowHagglePanel();
}

void HaggleAlertView::ShowHagglePanel() {
    ResourceHandler* resources = ResourceHandler::Instance();
    InterfaceManager* hud = InterfaceManager::Instance();
    if (resources == nullptr ||
        resources->Load_Haggle(hud != nullptr ? &hud->GetObject() : nullptr) == nullptr)
        engine::Log::Write("HaggleAlertView", "ShowHagglePanel > the haggle panel did not open");
}

void HaggleAlertView::CloseAlert(bool playClickSound) {
    if (playClickSound) SFXHandler_Gameplay::PlayClick();
    GetObject().SetActive(false);
}

void InspectionAlertView::Refresh() {
    const int tickets = GeneralData::Instance().InspectionTickets();
    if (engine::UIText* text = _txt_inpectionTicketsAvailable.Get()) text->SetText(std::to_string(tickets));
    if (engine::SceneObject* button = _inspectWithTicketButton.Get()) button->SetActive(tickets >= 1);
    if (engine::SceneObject* button = _inspectWithAdButton.Get()) button->SetActive(tickets < 1);
}

// Uses no view state, so the grant callback can add the tickets even after the card has gone.
bool InspectionAlertView::AddRewardTickets() {
    GeneralData& data = GeneralData::Instance();
    const bool stored =
        data.SetInspectionTickets(SaturatingAdd(data.InspectionTickets(), data.InspectionTicketsForRV()));
    if (!stored)
        engine::Log::Write("InspectionAlertView",
                           "the granted tickets were not stored; the storage alert says so");
    return stored;
}

bool InspectionAlertView::InspectWithTicket(const std::function<void()>& startInspection) {
    GeneralData& data = GeneralData::Instance();
    if (data.InspectionTickets() < 1) return false;
    // The count was tested above, so it cannot drop below zero. A refused store is logged and does
    // not stop the inspection.
    if (!data.SetInspectionTickets(data.InspectionTickets() - 1))
        engine::Log::Write("InspectionAlertView",
                           "the spent ticket was not stored; the storage alert says so");
    // Spending the last ticket takes the count from 1 to 0, and this swaps the ticket button for
    // the ad button.
    Refresh();
    if (startInspection) startInspection();
    return true;
}

void InspectionAlertView::InspectWithRV(std::function<void()> startInspection,
                                        std::function<bool()> granted) {
    engine::Ref<InspectionAlertView> self = this;
    auto reward = [self, startInspection = std::move(startInspection), granted = std::move(granted)] {
        // The tickets go in before the checks, so an early return leaves them with the player.
        // With a count of 0 and a grant of, say, 3, the count is 3 here and 2 after
        // InspectWithTicket.
        AddRewardTickets();
        InspectionAlertView* view = self.Get();
        // The card went meanwhile, or its car can no longer be inspected: the tickets stay the player's.
        if (view == nullptr || (granted && !granted())) return;
        view->InspectWithTicket(startInspection);
    };
    if (showRewardedGrant) {
        showRewardedGrant(reward);
    } else {
        reward();
    }
}
