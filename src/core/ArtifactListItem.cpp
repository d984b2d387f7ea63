// The artifact and potential line row views.
#include "core/ArtifactListItem.h"

#include <algorithm>

#include "base/TextTable.h"
#include "core/GameLookups.h"
#include "data/tables/Artifact.h"

namespace {

// Fills artifact and potential line rows from their records. Each SetData first passes the record
// to ListItem and then works from data. An artifact row ends up empty, locked or filled, and each
// of these paths sets both noneObj and lockObj, so a row given a new record does not keep the old
// state's marks. Widgets whose reference is not set are skipped.
void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

// Takes a component but switches its whole game object, so everything beneath it appears or
// disappears too.
template <typename View>
void ShowView(const engine::ObjectRef<View>& view, bool shown) {
    if (View* v = view.get())
        v->gameObject()->SetActive(shown);
}

}  // namespace

void ArtifactPotenListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const ArtifactPotenListData* line = data.get();
    // Without a record the row keeps whatever it showed before.
    if (line == nullptr)
        return;
    if (engine::Image* grade = gradeImage.get()) {
        grade->SetSprite(GameLookups::GetArtifactPotenGrade(line->grade));
        // The native size comes from the sprite, so this has to follow SetSprite.
        grade->SetNativeSize();
    }
    if (engine::Text* text = typeText.get())
        text->SetText(line->GetDesc());
    Show(lockObj, line->isLock);
}

// Hides the parts that only a filled row uses; the filled path of SetData must switch each of them
// on again.
void ArtifactListItem::ShowDefaultFrame() {
    if (engine::Image* frame = frameImage.get())
        frame->SetSprite(defaultFrameSprite);
    ShowView(frameOverImage, false);
    ShowView(potenList, false);
    ShowView(iconImage, false);
}

void ArtifactListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const ArtifactListData* d = data.get();
    // Tested before the lock, so a locked record without info takes the empty look, and the code
    // below can rely on info being set.
    if (d == nullptr || d->info == nullptr) {
        // An empty spirit slot looks the same locked or open.
        Show(noneObj, true);
        Show(lockObj, false);
        ShowDefaultFrame();
        if (engine::Text* name = nameText.get())
            name->SetText("");
        if (engine::Text* desc = descText.get())
            desc->SetText("");
        return;
    }
    if (d->isLock) {
        Show(noneObj, false);
        Show(lockObj, true);
        ShowDefaultFrame();
        if (engine::Text* condition = unlockConditionText.get())
            condition->SetText(d->unlockCondition);
        return;
    }
    Show(noneObj, false);
    Show(lockObj, false);
    const ArtifactInfo& row = *d->info;
    if (engine::Image* frame = frameImage.get())
        frame->SetSprite(GameLookups::GetArtifactTierFrameSprite(row.rating));
    if (engine::Image* over = frameOverImage.get()) {
        // The object may still be hidden from an earlier empty or locked state, and setting a
        // sprite alone would not bring it back.
        over->gameObject()->SetActive(true);
        over->SetSprite(GameLookups::GetArtifactTierFrameOverSprite(row.rating));
        over->SetNativeSize();
    }
    if (engine::Image* icon = iconImage.get()) {
        icon->gameObject()->SetActive(true);
        icon->SetSprite("Graphic/Artifact/" + row.artifact_icon);
    }
    if (engine::Text* name = nameText.get())
        name->SetText(TextTable::Get(row.artifact_name));
    if (engine::Text* desc = descText.get())
        desc->SetText(d->GetDesc());
    if (ArtifactPotenList* lines = potenList.get()) {
        lines->gameObject()->SetActive(true);
        lines->UpdateList(d->GetPotenDatas());
    }
}

void ArtifactListItem::Check(const std::vector<Record>& list) {
    engine::GameObject* mark = checkObj.get();
    if (mark == nullptr)
        return;
    const ArtifactListData* mine = data.get();
    // Compares by IsSameArtifact, so a different record object for the same artifact still counts.
    // Null entries are skipped, and an empty row or an empty list leaves the mark off.
    mark->SetActive(mine != nullptr && std::any_of(list.begin(), list.end(), [mine](const Record& r) {
                        return r && IsSameArtifact(*r, *mine);
                    }));
}
