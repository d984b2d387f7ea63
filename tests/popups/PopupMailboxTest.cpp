// The mailbox's local mails: the no-mail marker, a claim that credits only a mail it removed, unreadable
// ids, the detail view, and the local part of "receive all" after a failed server answer.
#include "popups/PopupMailbox.h"

#include <gtest/gtest.h>

#include "data/player/MailData.h"
#include "popups/MailListItem.h"
#include "popups/PopupsWorldTest.h"

namespace {

// The title the shop gives a club's daily mail, shown as it stands.
constexpr const char* kClubTitle = "club Reward step : 1";

// Claims local mails from a row, from the detail view and through "receive all", and compares the
// balance with what is left in the mail table. Mails go into the table before the popup opens so
// that its list shows them. A claim then removes the mail, credits its rewards, opens a reward
// popup, logs one event and redraws the list. Because of that redraw, tests fetch a row again by
// its index instead of keeping the old pointer.
class PopupMailboxTest : public popups_test::PopupsWorldTest {
protected:
    MailData& Mails() { return *store.GetTable<MailData>(); }
    PopupMailbox* OpenMailbox() { return Open<PopupMailbox>(); }
    MailListItem* Row(PopupMailbox* popup, size_t i) {
        const auto rows = popup->mailList->GetList();
        // An index past the end gives null. The cast is unchecked and relies on this list holding
        // only MailListItem rows.
        return i < rows.size() ? static_cast<MailListItem*>(rows[i]) : nullptr;
    }
    void CloseRewards() {
        while (PopupReward* reward = RewardPopup()) {
            reward->Close();
            // The closed popup needs frames to go away; otherwise the loop could find the same one
            // again.
            world.RunFrames(2);
        }
    }
};

TEST_F(PopupMailboxTest, WithoutMailOnlyTheMarkerShows) {
    PopupMailbox* popup = OpenMailbox();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->noMailObj->activeInHierarchy());
    EXPECT_FALSE(popup->mailList->gameObject()->activeSelf());
    EXPECT_FALSE(popup->detailObj->activeSelf());
    Screenshot("popup_mailbox_empty");
}

TEST_F(PopupMailboxTest, ALocalMailIsCreditedOnceAndOnlyWhenItWasRemoved) {
    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gem, 50)}, "");
    // The two mails differ in their gems, 50 against 5, so crediting the wrong one shows in the
    // balance.
    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gold, 900), CostItem::Data(ItemType::Gem, 5)}, "");
    PopupMailbox* popup = OpenMailbox();
    ASSERT_EQ(popup->mailList->GetDatas().size(), 2u);
    EXPECT_FALSE(popup->noMailObj->activeInHierarchy());
    Screenshot("popup_mailbox");
    const int gems = Balance(ItemType::Gem);
    MailListItem* first = Row(popup, 0);
    // Copied by value, because the claim below redraws the list and the row may then hold other
    // data.
    const MailList::Data stale = *first->data;
    ASSERT_TRUE(Click(first->gameObject(), "MailReceive"));
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 50);
    EXPECT_EQ(Mails().datas.size(), 1u);
    EXPECT_EQ(popup->mailList->GetDatas().size(), 1u);  // refreshed
    ASSERT_NE(RewardPopup(), nullptr);
    const auto events = Events("log_mail");
    ASSERT_EQ(events.size(), 1u);
    // A local mail is logged as type 2; the "receive all" test passes 1 for the server's part.
    EXPECT_EQ(Value(events[0], "type"), "2");
    CloseRewards();

    // The row as it was drawn before the refresh: nothing left to remove, nothing credited.
    Row(popup, 0)->SetData(std::make_shared<MailList::Data>(stale));
    ASSERT_TRUE(Click(Row(popup, 0)->gameObject(), "MailReceive"));
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 50);
    EXPECT_EQ(RewardPopup(), nullptr);
    // The second mail is still there, so the stale claim must not fall back on whichever mail now
    // stands first.
    EXPECT_EQ(Mails().datas.size(), 1u);
}

TEST_F(PopupMailboxTest, AnUnreadableLocalIdCreditsNothing) {
    // Only plain digits that fit an int count as an id. The refused texts are an empty one, a
    // leading letter, a fraction, a minus sign, a number above 2147483647 and a plus sign.
    for (const char* id : {"", "x1", "1.5", "-1", "99999999999", "+3"})
        EXPECT_FALSE(MailListItem::LocalId(id).has_value()) << id;
    // 0 is a real id, which is why a failed read gives an empty optional and not 0.
    EXPECT_EQ(MailListItem::LocalId("0"), 0);
    EXPECT_EQ(MailListItem::LocalId("2147483647"), 2147483647);

    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gem, 50)}, "");
    PopupMailbox* popup = OpenMailbox();
    MailList::Data broken = *Row(popup, 0)->data;
    // Starts with a valid digit on purpose: a reader that stopped at the "x" would get 0 and could
    // claim a real mail with that id.
    broken.inDate = "0x0";
    Row(popup, 0)->SetData(std::make_shared<MailList::Data>(broken));
    const int gems = Balance(ItemType::Gem);
    Row(popup, 0)->ClickReceive();
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems);
    EXPECT_EQ(Mails().datas.size(), 1u);
}

TEST_F(PopupMailboxTest, TheDetailShowsTheMailAndItsClaimReceivesIt) {
    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gem, 50)}, "");
    PopupMailbox* popup = OpenMailbox();
    // Tapping the title, away from the receive button, opens the detail, which takes the list's
    // place until the claim brings the list back.
    kit.ClickAt(kit.CenterOf(*Row(popup, 0)->titleText->gameObject()));
    world.RunFrames(2);
    ASSERT_TRUE(popup->detailObj->activeSelf());
    EXPECT_FALSE(popup->listObj->activeSelf());
    EXPECT_EQ(popup->titleText->text(), TextManager::Get(kClubTitle));
    EXPECT_EQ(popup->rewardList->GetDatas().size(), 1u);
    Screenshot("popup_mailbox_detail");
    const int gems = Balance(ItemType::Gem);
    ASSERT_TRUE(Click(popup->gameObject(), "MailDetailReceive"));
    world.RunFrames(3);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 50);
    EXPECT_TRUE(popup->listObj->activeSelf());
    EXPECT_TRUE(Mails().datas.empty());
}

TEST_F(PopupMailboxTest, ReceiveAllAfterAFailedServerAnswerStillCreditsAndEmptiesTheLocalMails) {
    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gem, 50)}, "");
    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gem, 5), CostItem::Data(ItemType::Gold, 900)}, "");
    PopupMailbox* popup = OpenMailbox();
    const int gems = Balance(ItemType::Gem);
    const int gold = Balance(ItemType::Gold);
    popup->ReceiveAllUserMail({}, "", "");  // the server's answer failed: nothing of its own
    world.RunFrames(3);
    // 50 from the first mail and 5 from the second.
    EXPECT_EQ(Balance(ItemType::Gem), gems + 55);
    EXPECT_EQ(Balance(ItemType::Gold), gold + 900);
    EXPECT_TRUE(Mails().datas.empty());
    EXPECT_TRUE(popup->noMailObj->activeInHierarchy());
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_EQ(RewardPopup()->rewardList->GetDatas().size(), 2u);  // merged per item
    const auto events = Events("log_mail");
    ASSERT_EQ(events.size(), 1u);
    // One event covers the whole batch, with one type per mail in a joined text, here two local
    // ones.
    EXPECT_EQ(Value(events[0], "type"), "2, 2");

    // With the server's part: its rewards and ids first.
    CloseRewards();
    // The popup isn't redrawn after this mail is added, so "receive all" has to read the mail
    // table and not the rows on screen.
    Mails().AddData(kClubTitle, {CostItem::Data(ItemType::Gem, 1)}, "");
    popup->ReceiveAllUserMail({CostItem::Data(ItemType::Gem, 300)}, "1", "abc");
    world.RunFrames(3);
    // 55 from the first round, then 300 from the server and 1 from the local mail.
    EXPECT_EQ(Balance(ItemType::Gem), gems + 55 + 301);
    EXPECT_EQ(Value(Events("log_mail").back(), "type"), "1, 2");
    // The event of the first round is still recorded, so the newest is taken from the end.
    EXPECT_EQ(Value(Events("log_mail").back(), "idx"), "abc, 0");
}

}  // namespace
