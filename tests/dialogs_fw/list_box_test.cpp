// The list box object's operations, its items saved to and loaded from a file, and exchanged with a
// framework list.
#include "dialog_program.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using dlgfw::DialogProgramTest;

// Every text it is given, in order.
class TextCollector : public KxSingleLinkedList {
public:
    std::vector<std::string> texts;
    // The text is taken by its length. The answer is one more than that, 4 for "red", so even an
    // empty text gives a nonzero answer.
    std::uint32_t SetItemData(const void* data, std::uint32_t len, const KxFormat&) override {
        texts.emplace_back(static_cast<const char*>(data), len);
        return len + 1;
    }
    // Answering 1 is what lets SaveToList store texts here. A plain KxSingleLinkedList is refused
    // in the last test.
    int IsItemRenderable(KxListKey, KxListItem, const KxFormat&) override { return 1; }
};

class ListBoxTest : public DialogProgramTest {
protected:
    void SetUp() override {
        DialogProgramTest::SetUp();
        // The list box is a child of the program's main window, so it is made in the program's
        // task and, in TearDown, destroyed there before the window closes.
        in_program([this] { list = make(0); });
    }
    void TearDown() override {
        in_program([this] { list.reset(); });
        DialogProgramTest::TearDown();
    }
    std::unique_ptr<KxListBox> make(DWORD style) {
        return std::make_unique<KxListBox>(5, &main_window(), KxPosition(0, 0), KxSize(120, 90), style,
                                           &app());
    }
    std::vector<std::string> items(KxListBox& box) {
        std::vector<std::string> texts;
        // The buffer has room for the longest item used in these tests, 255 characters, and its
        // zero.
        char text[300];
        for (int i = 0; i < box.GetCount(); ++i) {
            box.GetItem(i, text);
            texts.emplace_back(text);
        }
        return texts;
    }

    std::unique_ptr<KxListBox> list;
};

TEST_F(ListBoxTest, AppendsInsertsAndDeletesTheLastWithMinusOne) {
    in_program([this] {
        // Append and Insert answer with the index the item received, counted from 0.
        EXPECT_EQ(list->Append("one"), 0);
        EXPECT_EQ(list->Append("three"), 1);
        EXPECT_EQ(list->Insert("two", 1), 1);
        // Here -1 stands for the last item, "three" at index 2, which leaves "one" and "two". An
        // index past the end, such as 5, deletes nothing and answers 0.
        EXPECT_EQ(list->Delete(-1), 1);
        EXPECT_EQ(items(*list), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(list->Delete(5), 0);
        EXPECT_EQ(list->GetItemLen(1), 3);
        EXPECT_EQ(list->GoTo(1), 1);
        EXPECT_EQ(list->GetCrntInd(), 1);
        EXPECT_EQ(list->GetSelectedCount(), -1) << "single selection";
        // SelectItem answers 0 on a single selection list. GoTo is the call that moves the
        // selection there.
        EXPECT_EQ(list->SelectItem(0, 1), 0);
        KxRectangle rect;
        EXPECT_EQ(list->GetItemRect(0, &rect), 1);
        EXPECT_GT(rect.Height(), 0);
        EXPECT_EQ(list->GetItemRect(0, nullptr), 0);
        EXPECT_EQ(list->DeleteAll(), 1);
        EXPECT_EQ(list->GetCount(), 0);
        char text[8] = "x";
        EXPECT_EQ(list->GetCrntItem(text), 0) << "nothing selected";
    });
}

TEST_F(ListBoxTest, FindByDataWrapsRoundToTheStart) {
    // The array supplies addresses to compare as item data. Its values are not read.
    int values[3];
    std::vector<int> found;
    in_program([&] {
        for (int i = 0; i < 4; ++i)
            list->Append("item");
        list->SetItemData(0, &values[0]);
        list->SetItemData(1, &values[1]);
        list->SetItemData(2, &values[2]);
        list->SetItemData(3, &values[0]);
        // The search starts after the given index. Item 3 holds the same address, but the search
        // from 3 goes on to item 0 and answers 0.
        found.push_back(list->Find(&values[0], 3, 0, 1)); // from the last: wraps to the first
        // From index 2 the order is 3, 0, 1, 2, so the starting item is examined last and still
        // found.
        found.push_back(list->Find(&values[2], 2, 0, 1)); // only at the start: found last
        found.push_back(list->Find(&values[1], 0, 0, 1));
        found.push_back(list->Find(&found, 0, 0, 1));     // nowhere
        // When asked to select, Find answers 1 for success and not the index. The index, 2, is
        // read from GetCrntInd on the next line.
        found.push_back(list->Find(&values[2], 0, 1, 1)); // selected
        found.push_back(list->GetCrntInd());
        // Starting at -1 makes item 0 the first one examined.
        found.push_back(list->Find("item", -1, 0, 0)); // by text
    });
    EXPECT_EQ(found, (std::vector<int>{0, 2, 1, -1, 1, 2, 0}));
}

TEST_F(ListBoxTest, TabStopsNeedTheirStyle) {
    std::vector<int> answers;
    in_program([&] {
        // The list has no LBS_USETABSTOPS, so the call answers 0 and shows the message. The second
        // list has the style and adds no box, which is why one box is expected in the end.
        answers.push_back(list->SetTabStops(2, 10, 20));
        auto tabbed = make(LBS_USETABSTOPS | WS_BORDER);
        answers.push_back(tabbed->SetTabStops(2, 10, 20));
    });
    EXPECT_EQ(answers[0], 0);
    EXPECT_NE(answers[1], 0);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes()[0].second,
              "SetTabStops:  List box 5 needs\nKX_LISTBOX_STYLE_TABS (LBS_USETABSTOPS) style.");
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(ListBoxTest, MultipleSelectionOperations) {
    std::vector<int> answers;
    in_program([&] {
        auto multiple = make(LBS_MULTIPLESEL | WS_BORDER);
        for (const char* text : {"a", "b", "c", "d"})
            multiple->Append(text);
        // The range includes both ends, so "b" and "c" are selected. Adding "d" makes three, with
        // the indexes 1, 2 and 3.
        answers.push_back(multiple->SelectRange(1, 2, 1));
        answers.push_back(multiple->SelectItem(3, 1));
        answers.push_back(multiple->GetSelectedCount());
        int indexes[8] = {};
        answers.push_back(multiple->GetSelectedInds(indexes, 8));
        // Three of the eight places are filled, so the rest are not compared.
        answers.insert(answers.end(), indexes, indexes + 3);
        answers.push_back(multiple->IsSelected(0));
        // The search from index 3 wraps to item 0 and selects it, so IsSelected(0) changes from 0
        // to 1.
        answers.push_back(multiple->Find(multiple->GetItemData(0), 3, 1, 1));
        answers.push_back(multiple->IsSelected(0));
    });
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 3, 3, 1, 2, 3, 0, 1, 1}));
}

TEST_F(ListBoxTest, SavedItemsLoadAgainInTheirOrder) {
    const std::string path = (session().windows_directory() / "items.txt").string();
    // The texts cover an empty line, which must not vanish, an embedded tab, and 254 characters,
    // one fewer than the length the next test expects to be refused.
    const std::vector<std::string> texts{"first line", "", "third, with\ta tab", std::string(254, 'x')};
    int saved = 0, loaded = 0;
    std::vector<std::string> read;
    in_program([&] {
        for (const std::string& text : texts)
            list->Append(text.c_str());
        {
            // The block ends the life of the writing file object before the same path is opened
            // for reading.
            KxFile file(path.c_str(), KX_FILE_WRITE | KX_FILE_CREATE);
            saved = list->Save(&file);
        }
        auto empty = make(0);
        {
            KxFile file(path.c_str(), KX_FILE_READ);
            loaded = empty->Load(&file);
        }
        read = items(*empty);
    });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(read, texts);
}

TEST_F(ListBoxTest, AnItemTooLongToSaveStopsTheSave) {
    const std::string path = (session().windows_directory() / "long.txt").string();
    // The answer is queued beforehand, because the failed save shows an assertion box that needs a
    // reply.
    session().queue_message_box_answers({IDNO});
    // Starting at -1 tells a save that answered 0 from one that was not reached.
    int saved = -1;
    in_program([&] {
        list->Append("short");
        list->Append(std::string(255, 'y').c_str());
        KxFile file(path.c_str(), KX_FILE_WRITE | KX_FILE_CREATE);
        saved = list->Save(&file);
    });
    EXPECT_EQ(saved, 0);
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes().back().second.find("Assertion failure"), std::string::npos);
}

TEST_F(ListBoxTest, ExchangesItemsWithAFrameworkList) {
    KxFormat text(CF_TEXT);
    std::vector<std::string> shown, collected;
    std::vector<void*> data;
    int loaded = 0, stored = 0, stored_data = 0;
    KxSingleLinkedList strings(KX_LIST_OBJECT_ITEMS);
    // The pointers are kept here so that they can be compared with the item data after loading.
    KxString* words[] = {new KxString("red", 0), new KxString("green", 0), new KxString("blue", 0)};
    for (KxString* word : words)
        strings.Append(nullptr, word);
    TextCollector texts;
    KxSingleLinkedList pointers;
    in_program([&] {
        // Besides the text, this call leaves the entry's pointer as the data of its item, so data
        // matches words in order.
        loaded = list->LoadFromList(&strings, text, 0, 1);
        shown = items(*list);
        for (int i = 0; i < list->GetCount(); ++i)
            data.push_back(list->GetItemData(i));
        // The texts reach the collector through its SetItemData, in list order.
        stored = list->SaveToList(&texts, text, 0);
        stored_data = list->SaveToList(&pointers, text, 1);
    });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(data, (std::vector<void*>{words[0], words[1], words[2]}))
        << "the items kept as the entries' data";
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(texts.texts, shown);
    EXPECT_EQ(stored_data, 0) << "a list of plain pointers cannot render text";
    KxSingleLinkedList plain;
    // Loading fails here with 0, because this list is empty and was made without
    // KX_LIST_OBJECT_ITEMS.
    in_program([&] { loaded = list->LoadFromList(&plain, text, 1, 0); });
    EXPECT_EQ(loaded, 0);
}

} // namespace
