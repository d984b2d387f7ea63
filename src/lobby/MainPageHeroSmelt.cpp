// The hero page's artifact smelt panel: its four tabs drawn from the smelt rules, the list taps and the
// fuse, re-roll and break buttons.
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/Artifact.h"
#include "data/tables/DescriptionFormat.h"
#include "engine/Routine.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyFeedback.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageHero.h"
#include "popups/PopupArtifactInfo.h"

using lobby_feedback::EnableButton;
using lobby_feedback::IsGuideAt;
using lobby_feedback::Toast;

namespace {

// Draws the smelt panel from the shared `smelt` state and turns taps into changes of that state.
// The click handlers change `smelt` first and then call RefreshArtifactSmelt, which shows the
// current tab's object, runs that tab's own refresh and marks the picked rows last. The rules of
// fusing and re-rolling live in `smelt`, which answers with a text key when it refuses and an
// empty string when it agrees. The selection outlives a tab switch, except that entering Main
// empties it and entering Produce trims it.
void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    lobby_feedback::SetShown(object, shown);
}

}  // namespace

// The tab is set before the refresh because the refresh picks what to draw from it, so the panel
// opens on Main whichever tab was used last.
void MainPageHero::ClickArtifactSmelt() {
    Show(artifactSmeltObj, true);
    smelt.tab = ArtifactSmeltTab::Main;
    RefreshArtifactSmelt();
    if (GuideManager::HasInstance())
        GuideManager::Instance()->ArtifactNext(0);
}

void MainPageHero::ClickCloseArtifactSmelt() {
    Show(artifactSmeltObj, false);
    Refresh();
}

// The tab's enum value doubles as the guide's number. Main sends nothing from here, since
// ClickArtifactSmelt already reports it as 0 on opening.
void MainPageHero::GoSmeltTab(ArtifactSmeltTab tab) {
    smelt.tab = tab;
    RefreshArtifactSmelt();
    if (tab != ArtifactSmeltTab::Main && GuideManager::HasInstance())
        GuideManager::Instance()->ArtifactNext(static_cast<int>(tab));
}

void MainPageHero::ShowSmeltList(const std::vector<ArtifactRecord>& records) {
    ArtifactList* list = artifactSmeltList.get();
    if (!list)
        return;
    list->UpdateList(records);
    // The count is read back from the list after the update, so it matches the rows the list
    // holds, not the records passed in.
    if (engine::Text* count = artifactCountText.get())
        count->SetText(std::to_string(list->GetDatas().size()));
}

void MainPageHero::RefreshArtifactSmelt() {
    if (MainManager::HasInstance())
        MainManager::Instance()->SetMainCost(ItemType::Artifact_Powder);
    if (TabButtons* tabs = artifactSmeltTabButtons.get())
        tabs->ClickIdx(static_cast<int>(smelt.tab), false);
    Show(artifactSmeltMainObj, smelt.tab == ArtifactSmeltTab::Main);
    Show(artifactSmeltProduceObj, smelt.tab == ArtifactSmeltTab::Produce);
    Show(artifactSmeltPotenObj, smelt.tab == ArtifactSmeltTab::Poten);
    Show(artifactSmeltBreakObj, smelt.tab == ArtifactSmeltTab::Break);
    switch (smelt.tab) {
        case ArtifactSmeltTab::Main:
            // A tap on Main opens an info popup and picks nothing, so a selection carried in from
            // another tab is dropped here.
            smelt.selection.clear();
            ShowSmeltList(ArtifactSmelt::Owned());
            break;
        case ArtifactSmeltTab::Produce:
            RefreshProduce();
            break;
        case ArtifactSmeltTab::Poten:
            RefreshPoten();
            break;
        case ArtifactSmeltTab::Break:
            RefreshBreak();
            break;
    }
    // Runs after the switch because the tab's refresh may have trimmed the selection or replaced
    // the rows that carry the marks.
    if (ArtifactList* list = artifactSmeltList.get())
        list->UpdateCheck(smelt.selection);
}

void MainPageHero::RefreshProduce() {
    // Each refresh of this tab comes through here. Without the stop, several routines would write
    // to the same arrow text at once.
    StopRoutine(arrowRoutine_);
    arrowRoutine_ = StartRoutine(ArrowTextAni());
    // A selection carried over from Break or Poten may hold what a fuse must not take.
    smelt.TrimForProduce();
    ArtifactListItem* result = aritfactProduceResultItem.get();
    ArtifactListItem* material = artifactProduceResourceItem.get();
    ButtonUtil* fuse = artifactProduceWorkButton.get();
    if (smelt.selection.empty()) {
        if (result)
            result->SetData(nullptr);
        if (material)
            material->SetData(nullptr);
        Show(artifactProduceGaugeObj, false);
        EnableButton(fuse, false);
    } else {
        const int n = static_cast<int>(smelt.selection.size());
        const int need = smelt.Need();
        // The button follows FuseRefusal and not the count alone, so it agrees with the rules kept
        // in `smelt`.
        EnableButton(fuse, smelt.FuseRefusal().empty());
        if (n >= need && IsGuideAt(MissionType::Artifact_Produce, 4))
            GuideManager::Instance()->NextStep();
        // The product is worked out from the first picked artifact, whose info must be set because
        // it is dereferenced here. When there is no successor, `next` is null and the result slot
        // is cleared.
        const ArtifactInfo* next = ArtifactSmelt::Successor(*smelt.selection.front()->info);
        if (result) {
            auto product = std::make_shared<ArtifactListData>();
            product->info = next;
            product->id = next ? next->artifact_id : 0;
            result->SetData(next ? product : nullptr);
        }
        if (material)
            material->SetData(smelt.selection.front());
        Show(artifactProduceGaugeObj, true);
        // With 3 picked of 5 needed the gauge stands at 0.6 and the text reads "3 / 5". A need of
        // 0 shows a full gauge and avoids dividing by zero.
        if (engine::Image* gauge = artifactProduceResourceProgressImage.get())
            gauge->SetFillAmount(need > 0 ? static_cast<float>(n) / static_cast<float>(need) : 1.0f);
        if (engine::Text* text = artifactProduceResourceProgressText.get())
            text->SetText(std::to_string(n) + " / " + std::to_string(need));
    }
    ShowSmeltList(smelt.ProduceList());
}

void MainPageHero::RefreshPoten() {
    ButtonUtil* button = artifactSmeltPotenButton.get();
    ArtifactPotenList* lines = artifactSmeltPotenList.get();
    if (smelt.currentPotenData) {
        if (lines) {
            lines->gameObject()->SetActive(true);
            lines->UpdateList(smelt.currentPotenData->GetPotenDatas());
        }
        const CostItem::Data price = smelt.currentPotenData->GetPotenResetCostData();
        DataManager* store = DataManager::Current();
        if (button)
            button->SetCost(price);
        // The button needs three things: no block on the re-roll, a data store, and enough balance
        // for the price just shown.
        EnableButton(button, smelt.RerollBlock().empty() && store && store->HasCost(price));
        if (IsGuideAt(MissionType::Artifact_Poten_Gacha, 4))
            GuideManager::Instance()->NextStep();
    } else {
        // With no artifact chosen, a zero powder price replaces the one left by the previous
        // choice.
        if (button)
            button->SetCost(CostItem::Data(ItemType::Artifact_Powder, 0));
        EnableButton(button, false);
        if (lines)
            lines->gameObject()->SetActive(false);
    }
}

void MainPageHero::RefreshBreak() {
    if (engine::Text* current = artifactSmeltBreakCurrentText.get()) {
        current->SetText(DescriptionFormat::Apply(TextManager::Get("Artifact/Decomposition/Desc01"),
                                                  {static_cast<float>(smelt.selection.size())}));
    }
    engine::Text* result = artifactSmeltBreakResultText.get();
    if (smelt.selection.empty()) {
        EnableButton(artifactSmeltBreakButton.get(), false);
        if (result)
            result->SetText("0");
        // Leaving here keeps the guide on its step until at least one artifact is picked.
        return;
    }
    EnableButton(artifactSmeltBreakButton.get(), true);
    if (result)
        result->SetText(std::to_string(smelt.BreakReward().amount));
    if (IsGuideAt(MissionType::Artifact_Poten_Disassemble, 4))
        GuideManager::Instance()->NextStep();
}

// Cycles the arrow text for as long as its object is visible; with three strings the steps run 0,
// 1, 2, 0. It ends at once when the text or the strings are missing, which also keeps the modulo
// from dividing by zero.
engine::Routine MainPageHero::ArrowTextAni() {
    engine::Text* arrow = artifactProduceArrowText.get();
    if (!arrow || artifactProduceArrorStrs.empty())
        co_return;
    size_t step = 0;
    arrow->SetText(artifactProduceArrorStrs[step]);
    while (arrow->gameObject()->activeInHierarchy()) {
        co_await engine::Wait(artifactproduceArrowSpeed);
        // The text may be destroyed or hidden during the wait, so the reference is tested before
        // the raw pointer is used again.
        if (!artifactProduceArrowText || !arrow->gameObject()->activeInHierarchy())
            co_return;
        step = (step + 1) % artifactProduceArrorStrs.size();
        arrow->SetText(artifactProduceArrorStrs[step]);
    }
}

void MainPageHero::ClickArtifactSmeltListItem(const ArtifactRecord& data) {
    if (!data)
        return;
    if (smelt.tab == ArtifactSmeltTab::Main) {
        if (!PopupManager::HasInstance())
            return;
        // The popup callback gets its own copy, so it does not depend on the list's record still
        // being there when it runs.
        const ArtifactListData artifact = *data;
        PopupManager::Instance()->Open<PopupArtifactInfo>([artifact](PopupArtifactInfo* popup) {
            if (popup)
                popup->SetData(artifact);
        });
        return;
    }
    if (smelt.Tap(data))
        RefreshArtifactSmelt();
}

void MainPageHero::ClickArtifactProduceResourceItem() {
    smelt.selection.clear();
    RefreshArtifactSmelt();
}

void MainPageHero::ClickArtifactPotenLine(const std::shared_ptr<ArtifactPotenListData>& line) {
    if (!line)
        return;
    smelt.TogglePotenLock(line->idx);
    RefreshArtifactSmelt();
}

void MainPageHero::ClickArtifactSmeltProduceWork() {
    // Fuse both checks and acts. A refusal leaves the panel as drawn, and only a success redraws
    // it.
    if (std::string refusal = smelt.Fuse(); !refusal.empty()) {
        Toast(refusal);
        return;
    }
    RefreshArtifactSmelt();
}

void MainPageHero::ClickArtifactSmeltPotenReset() {
    if (std::string refusal = smelt.Reroll(); !refusal.empty()) {
        Toast(refusal);
        return;
    }
    RefreshArtifactSmelt();
}

void MainPageHero::ClickArtifactSmeltBreakWork() {
    if (smelt.selection.empty())
        return;
    smelt.Break();
    // RefreshBreak does not reload the rows, so the list is refilled here to drop the broken
    // artifacts. It comes before the refresh, which then marks the new rows.
    ShowSmeltList(ArtifactSmelt::Owned());
    RefreshArtifactSmelt();
}
