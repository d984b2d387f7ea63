// The feature popups' templates.
#include "popups/PopupsContent.h"

#include "popups/FeaturePopup.h"
#include "popups/PopupAccountLevelup.h"
#include "popups/PopupArtifactInfo.h"
#include "popups/PopupAttendance.h"
#include "popups/PopupBoxReward.h"
#include "popups/PopupEquipHero.h"
#include "popups/PopupFriend.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupMailbox.h"
#include "popups/PopupMainPlayer.h"
#include "popups/PopupMission.h"
#include "popups/PopupNewbie.h"
#include "popups/PopupOption.h"
#include "popups/PopupPass.h"
#include "popups/PopupProbability.h"
#include "popups/PopupRandombox.h"
#include "popups/PopupRoulette.h"
#include "popups/PopupShopBank.h"
#include "popups/PopupShopPass.h"
#include "popups/PopupSpiritArtifactSetting.h"
#include "popups/PopupSpiritAttackSetting.h"
#include "popups/PopupStageSelect.h"
#include "popups/PopupTerms.h"
#include "popups/PopupUnlockPackage.h"
#include "popups/PopupWorldTreeReset.h"

// Registers the feature popups' templates by two routes. Popups with a layout of their own call
// their class's RegisterTemplate, and the others go through FeaturePopup::RegisterFrame, which
// takes the popup class, its template name and the text key of its title. A new popup needs a line
// here as well as its include.
void PopupsContent::RegisterTemplates() {
    // Registering hands over a builder and creates no widgets yet. In this popup the texts are
    // fetched inside the builder, so they are looked up when it runs and not at registration.
    PopupTerms::RegisterTemplate();
    PopupAttendance::RegisterTemplate();
    PopupAccountLevelup::RegisterTemplate();
    PopupBoxReward::RegisterTemplate();
    // In the frame calls the name string repeats the class name exactly, and the title key is that
    // name without its leading Popup, between "Popup/" and "/Title". Keep the three in step when
    // renaming a class.
    FeaturePopup::RegisterFrame<PopupFriend>("PopupFriend", "Popup/Friend/Title");
    FeaturePopup::RegisterFrame<PopupMainPlayer>("PopupMainPlayer", "Popup/MainPlayer/Title");
    PopupMailbox::RegisterTemplate();
    FeaturePopup::RegisterFrame<PopupOption>("PopupOption", "Popup/Option/Title");
    PopupMission::RegisterTemplate();
    FeaturePopup::RegisterFrame<PopupPass>("PopupPass", "Popup/Pass/Title");
    PopupRoulette::RegisterTemplate();
    FeaturePopup::RegisterFrame<PopupNewbie>("PopupNewbie", "Popup/Newbie/Title");
    PopupProbability::RegisterTemplate();
    PopupRandombox::RegisterTemplate();
    FeaturePopup::RegisterFrame<PopupShopBank>("PopupShopBank", "Popup/ShopBank/Title");
    FeaturePopup::RegisterFrame<PopupShopPass>("PopupShopPass", "Popup/ShopPass/Title");
    PopupStageSelect::RegisterTemplate();
    // This popup and the world-tree reset below declare no widgets of their own. Their SetData
    // keeps the given data and passes one text to SetDesc, so the shared frame serves them.
    FeaturePopup::RegisterFrame<PopupUnlockPackage>("PopupUnlockPackage", "Popup/UnlockPackage/Title");
    FeaturePopup::RegisterFrame<PopupWorldTreeReset>("PopupWorldTreeReset", "Popup/WorldTreeReset/Title");
    FeaturePopup::RegisterFrame<PopupHeroInfo>("PopupHeroInfo", "Popup/HeroInfo/Title");
    FeaturePopup::RegisterFrame<PopupEquipHero>("PopupEquipHero", "Popup/EquipHero/Title");
    FeaturePopup::RegisterFrame<PopupSpiritArtifactSetting>("PopupSpiritArtifactSetting",
                                                            "Popup/SpiritArtifactSetting/Title");
    FeaturePopup::RegisterFrame<PopupSpiritAttackSetting>("PopupSpiritAttackSetting",
                                                          "Popup/SpiritAttackSetting/Title");
    FeaturePopup::RegisterFrame<PopupArtifactInfo>("PopupArtifactInfo", "Popup/ArtifactInfo/Title");
}
