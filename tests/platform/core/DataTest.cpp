/*
 * Turns JSON scenes and templates into live objects and checks references, error texts, scenes
 * built on a base, and operations called with JSON arguments. Two fixture helpers hand JSON to the
 * engine's resources under a name, and a later load can refer to that name, as "extends": "Base"
 * does. A test then checks the returned pointer, instantiates the template or loads the scene, and
 * reads the fields back. What the hooks did is read from the shared call list, which outlives a
 * single test, so the fixture empties it for each one.
 */
#include "Recorder.h"

#include "platform/core/Action.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::calls;
using coretest::Linker;
using coretest::Recorder;

namespace {

class DataTest : public ::testing::Test {
protected:
    // The component types must be registered before a template is loaded, because the loader looks
    // them up by the name in "type". The echo to stderr is switched off as many tests provoke
    // errors on purpose; the setting belongs to Log and not to this fixture, so the destructor
    // switches it back on for the tests that follow.
    DataTest() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f, {KC_TEST_DATA}}) {
        coretest::registerTestComponents();
        Log::setEchoToStderr(false);
        calls().clear();
    }
    ~DataTest() override { Log::setEchoToStderr(true); }

    // Wraps the array under "objects" and passes true, which marks the JSON as a scene. The
    // template helper passes false and hands over a node that is itself the root object.
    const Template* scene(const std::string& name, const Json& objects) {
        return eng.resources().loadTemplateFromJson(name, Json{{"objects", objects}}, true, &error);
    }
    const Template* tmpl(const std::string& name, const Json& node) {
        return eng.resources().loadTemplateFromJson(name, node, false, &error);
    }
    Engine eng;
    // Both helpers write here. Loops over failing cases clear it first, so that text left by one
    // case cannot satisfy the next.
    std::string error;
};

} // namespace

TEST_F(DataTest, ReferencesResolveToObjectsOfTheSameInstance) {
    // The same "ref" value fills two fields of different types: "other" gets the object itself,
    // while "recorder" gets the Recorder component on that object.
    const Template* t = tmpl("pair", Json::parse(R"({
        "name": "Pair", "components": [{"type": "Linker", "other": {"ref": "kid"},
                                         "recorder": {"ref": "kid"}, "numbers": [1, 2.5]}],
        "children": [{"id": "kid", "name": "Kid", "components": [{"type": "Recorder", "label": "k"}]}]
    })"));
    ASSERT_TRUE(t) << error;
    GameObject* a = eng.instantiate(t, Vec3(1, 0, 0), identityRotation());
    // A second instance is needed: if references were resolved once per template, the Linker of b
    // would point at the child of a.
    GameObject* b = eng.instantiate(t, Vec3(2, 0, 0), identityRotation());
    auto* la = a->getComponent<Linker>();
    auto* lb = b->getComponent<Linker>();
    EXPECT_EQ(la->other, a->children().at(0));
    EXPECT_EQ(lb->other, b->children().at(0));
    EXPECT_EQ(lb->recorder, b->children().at(0)->getComponent<Recorder>());
    EXPECT_EQ(la->numbers, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_FLOAT_EQ(b->transform().position().x, 2.0f);
    // Created hooks ran once per instance, after the fields were set.
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "k.created"), 2);
}

TEST_F(DataTest, DataErrorsNameTheFileAndPlaceAndLoadNothing) {
    struct Case {
        const char* what;
        const char* node;
        const char* expected;
    };
    // The number in an expected place is the index in the "components" array, so
    // /components/0/type is the type of the first component. A misspelt key is an error too and is
    // not ignored.
    const Case cases[] = {
        {"unknown type", R"({"components": [{"type": "Nope"}]})",
         "/components/0/type: unknown component type \"Nope\""},
        {"unknown field", R"({"components": [{"type": "Recorder", "lable": "x"}]})",
         "/components/0/lable: unknown field of Recorder"},
        {"wrong value type", R"({"components": [{"type": "Linker", "count": "three"}]})",
         "/components/0/count: expected a whole number"},
        {"dangling reference", R"({"components": [{"type": "Linker", "other": {"ref": "ghost"}}]})",
         "/components/0/other: reference to \"ghost\" resolves to nothing"},
        {"reference to an object without the component",
         R"({"id": "me", "components": [{"type": "Linker", "recorder": {"ref": "me"}}]})",
         "/components/0/recorder: object \"me\" has no Recorder"},
        {"missing template",
         R"({"components": [{"type": "Linker", "child": {"template": "No/Such"}}]})",
         "Template not found: No/Such"},
        {"unknown node key", R"({"nmae": "x"})", "/nmae: unknown key"},
    };
    for (const auto& c : cases) {
        error.clear();
        // The case name is passed as the template's name, which stands in for a file name; the
        // last check in the loop looks for it in the error.
        const Template* t = tmpl(std::string("case ") + c.what, Json::parse(c.node));
        EXPECT_EQ(t, nullptr) << c.what;
        // A substring match, so an expected text may leave out the name in front of the place.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("case "), std::string::npos) << "names the file: " << error;
    }
    // Loading alone creates no objects, and neither do the failed loads.
    EXPECT_TRUE(eng.objects().empty());
}

TEST_F(DataTest, MalformedFilesAndSelfIncludesAreRefused) {
    // Catches the message of the Instantiate call below; that call has no error argument, so the
    // log is where its failure shows.
    LogCapture log;
    EXPECT_EQ(eng.resources().loadTemplate("Tests/Malformed", &error), nullptr);
    EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;
    // The error still holds the text of the malformed file here, but the next check looks for
    // different words, so the old text cannot pass it.
    EXPECT_EQ(eng.resources().loadTemplate("Tests/SelfInclude", &error), nullptr);
    EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
    EXPECT_EQ(eng.instantiate(nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.contains("Instantiate called with no template"));
}

TEST_F(DataTest, SceneLoadsReplaceTheSceneAndKeepOneSharedObject) {
    Json objects = Json::parse(R"([
        {"name": "Shared", "tag": "GameController", "id": "gc",
         "components": [{"type": "Recorder", "label": "shared"}]},
        {"name": "Local", "components": [{"type": "Linker", "recorder": {"ref": "gc"}}]}
    ])");
    // Both scenes come from the same JSON, so loading the second brings another object with the
    // GameController tag and the id "gc".
    const Template* a = scene("A", objects);
    const Template* b = scene("B", objects);
    ASSERT_TRUE(a && b) << error;
    ASSERT_TRUE(eng.loadSceneNow(a));
    // Kept across the next load, so that the test can compare identity: the very same object has
    // to survive, not an equal one.
    GameObject* shared = eng.findWithTag("GameController");
    ASSERT_TRUE(eng.loadSceneNow(b));
    EXPECT_EQ(eng.findAllWithTag("GameController").size(), 1u);
    EXPECT_EQ(eng.findWithTag("GameController"), shared);
    // The later copy was discarded before its components were created.
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "shared.created"), 1);
    // References to the copy go to the object that lives on.
    auto* local = eng.findComponent<Linker>();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->recorder, shared->getComponent<Recorder>());
    // The shared object and the Local of scene B. The Local of scene A went with its scene and the
    // second Shared was discarded: 2 + 2 - 1 - 1 = 2.
    EXPECT_EQ(eng.objects().size(), 2u);
}

// A scene built on a base: the base's objects first with the values set by address, then its
// own objects, which refer to the base's ids; the base itself is left as it was.
TEST_F(DataTest, ASceneExtendsABaseAndSetsValuesByAddress) {
    // Loaded for its name: the next scene finds it through "extends". The returned template is
    // needed only for the check.
    ASSERT_TRUE(scene("Base", Json::parse(R"([
        {"name": "Run", "id": "run", "components": [{"type": "Linker", "count": 1, "numbers": [1]}],
         "children": [{"name": "Hud", "components": [{"type": "Recorder", "label": "base"}]}]}
    ])")))
        << error;
    // An address names an object, by id or by a path of names from the root, then a component type
    // after # and a field after the dot. In "path:/Run.position" there is no #, so the value is
    // one of the object's own. A list replaces the old one whole: numbers goes from [1] to [2, 4].
    const Template* t = eng.resources().loadTemplateFromJson("Beachy", Json::parse(R"({
        "extends": "Base", "note": "kept as a setting",
        "set": {"id:run#Linker.count": 3, "id:run#Linker.numbers": [2, 4],
                "path:/Run/Hud#Recorder.label": "derived", "path:/Run.position": [0, 0, 5]},
        "objects": [{"name": "Pitch", "components": [{"type": "Linker", "other": {"ref": "run"}}]}]
    })"),
                                                             true, &error);
    ASSERT_TRUE(t) << error;
    // A scene key the loader has no use for is kept in sceneSettings, unlike an unknown key on an
    // object, which is an error.
    EXPECT_EQ(t->sceneSettings.value("note", ""), "kept as a setting");
    ASSERT_TRUE(eng.loadSceneNow(t));
    // Run from the base and Pitch from the derived scene, in that order. Hud is a child of Run and
    // so is not among the roots.
    ASSERT_EQ(eng.roots().size(), 2u);
    GameObject* run = eng.roots()[0];
    EXPECT_EQ(run->getComponent<Linker>()->count, 3);
    EXPECT_EQ(run->getComponent<Linker>()->numbers, (std::vector<float>{2.0f, 4.0f}));
    EXPECT_FLOAT_EQ(run->transform().position().z, 5.0f);
    EXPECT_EQ(run->children().at(0)->getComponent<Recorder>()->label, "derived");
    EXPECT_EQ(eng.roots()[1]->getComponent<Linker>()->other, run);
    const Template* base = eng.resources().loadScene("Base");
    // The derived scene set count to 3, so a 1 here shows that the change went to a copy and not
    // into the base's own template.
    EXPECT_EQ(base->roots[0].components[0].values["count"], 1);
    // And objects made from the base still get its own values.
    ASSERT_TRUE(eng.loadSceneNow(base));
    EXPECT_EQ(eng.roots()[0]->getComponent<Linker>()->count, 1);
    EXPECT_EQ(eng.roots()[0]->children().at(0)->getComponent<Recorder>()->label, "base");
}

TEST_F(DataTest, AnAddressThatNamesNothingIsAnErrorAtItsPlace) {
    // Shared in the base below is built from this template by "prefab", which gives the case where
    // a component cannot be set by address because it comes from the template.
    ASSERT_TRUE(tmpl("Kid", Json::parse(R"({"components": [{"type": "Recorder"}]})"))) << error;
    ASSERT_TRUE(scene("Base", Json::parse(R"([
        {"name": "Run", "id": "run", "components": [{"type": "Linker"}]},
        {"name": "Shared", "id": "shared", "prefab": "Kid"}
    ])")))
        << error;
    struct Case {
        const char* address;
        Json value;
        const char* expected;
    };
    // The cases cover each part of an address going wrong in turn: the object, the component, the
    // field, the value, and last the form of the address itself. In the "id:run.active" case the
    // place ends in a further /active, because the value is checked as the object's own key.
    const Case cases[] = {
        {"id:ghost#Linker.count", 1, "/set/id:ghost#Linker.count: no object with the id \"ghost\""},
        {"path:/Run/Nope#Linker.count", 1, "no object at \"path:/Run/Nope\""},
        {"id:run#Recorder.label", "x", "\"id:run\" carries no Recorder"},
        {"id:run#Linker.cuont", 1, "/set/id:run#Linker.cuont: unknown field of Linker"},
        {"id:run#Linker.count", "three", "/set/id:run#Linker.count: expected a whole number"},
        {"id:run#Linker.other", Json{{"ref", "ghost"}},
         "reference to \"ghost\" resolves to nothing"},
        {"id:shared#Recorder.label", "x", "its components come from the template"},
        {"id:run.visible", false,
         "an object's own values are active, position, rotation and scale"},
        {"id:run.active", 1, "/set/id:run.active/active: expected true or false"},
        {"run#Linker.count", 1, "an object is named id:ID or path:/Name/Name"},
        {"id:run", 1, "an address is OBJECT#Type.field"},
    };
    for (const auto& c : cases) {
        error.clear();
        // One entry under "set" for each case, so an error can come from no other address.
        Json data = {{"extends", "Base"}, {"set", {{c.address, c.value}}}};
        EXPECT_EQ(eng.resources().loadTemplateFromJson("derived.json", data, true, &error), nullptr)
            << c.address;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.address << ": " << error;
        // The name given to the loader has to come directly before the place.
        EXPECT_NE(error.find("derived.json: /set/"), std::string::npos)
            << c.address << ": " << error;
    }
    // A base that does not exist, a base that is not a name, and "set" with no base to apply it
    // to. Entry i here belongs to entry i of the expected texts, so the two lists must keep the
    // same length and order.
    const Json wrongBases[] = {
        {{"extends", "No/Such"}},
        {{"extends", 3}},
        {{"set", {{"id:run#Linker.count", 1}}}, {"objects", Json::array()}},
    };
    const char* expected[] = {"Scene not found: No/Such", "expected the name of a scene",
                              "add \"extends\""};
    for (std::size_t i = 0; i < std::size(wrongBases); ++i) {
        error.clear();
        EXPECT_EQ(eng.resources().loadTemplateFromJson("bad" + std::to_string(i), wrongBases[i],
                                                       true, &error),
                  nullptr);
        EXPECT_NE(error.find(expected[i]), std::string::npos) << error;
    }
    // A base that extends the scene built on it.
    EXPECT_EQ(eng.resources().loadTemplateFromJson("Loop", {{"extends", "Loop"}}, true, &error),
              nullptr);
    EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
}

TEST_F(DataTest, BoundOperationsTakeTypedArgumentsAndReturnResults) {
    auto* l = eng.createObject("l")->addComponent<Linker>();
    const OperationInfo* add = l->type().operation("add");
    ASSERT_TRUE(add);
    // In the order of the parameters of Linker::add: a whole number, a float, a bool and a string.
    std::vector<Json> args{3, 2.0, true, "x"};
    EXPECT_EQ(add->checkArgs(args), "");
    add->invoke(*l, args);
    // From a count of 0: 3 * 2.0 is 6, and the true doubles it to 12.
    EXPECT_EQ(l->count, 12);
    // The result comes back as Json, so a caller needs no knowledge of the C++ return type.
    EXPECT_EQ(l->type().operation("total")->invoke(*l, {}), Json(12));
    // A string does not pass for a bool, and below, one argument does not do for four; neither
    // list is invoked.
    EXPECT_NE(add->checkArgs({3, 2.0, "yes", "x"}), "");
    EXPECT_NE(add->checkArgs({3}), "");
}
