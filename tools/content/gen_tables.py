#!/usr/bin/env python3
"""Writes the content tables of the game from the authored lists under tools/content/src.

    python3 tools/content/gen_tables.py            write content/tables/*.json, content/pictures.json,
                                                   content/competitors.json, content/collection.json
    python3 tools/content/gen_tables.py --check    exit 1 when the written files are not up to date

Inputs (all ours): src/pictures.txt (the curated picture list), src/trivia.txt, src/bonus.txt,
src/closeups.json (close-up offsets chosen by pick_closeups.py), src/closeups-manual.json (the
offsets changed by hand after review), src/store.json, src/names.json and src/facts.txt (the
line taught after each picture's round). Every choice is drawn from one seeded generator in a fixed order, so two runs
write the same bytes. The output is committed; the pictures themselves are made at set-up.
"""
from __future__ import annotations

import dataclasses
import json
import math
import random
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SRC = HERE / "src"
TABLES = ROOT / "content" / "tables"
RECIPES = ROOT / "content" / "pictures.json"

SEED = "quizrace-content-1"
THEMES = ["Beach", "Jungle", "Candy", "Lava", "Space", "Studio", "Desert"]
THEME_PICTURES = {
    "Beach": "1f3d6", "Jungle": "1f412", "Candy": "1f36c", "Lava": "1f30b",
    "Space": "1fa90", "Studio": "1f3ac", "Desert": "1f3dc",
}
LEAGUE_CATEGORIES = ["Animals", "Food", "Objects", "Vehicles", "Nature", "Sports", "Instruments"]
# Order in which a stage visits the categories: a stage never asks two of a kind in a row.
CATEGORY_CYCLE = ["Animals", "Objects", "Food", "Vehicles", "Nature", "Objects", "Animals",
                  "Sports", "Food", "Objects", "Instruments", "Vehicles", "Animals", "Food"]
FLAG_QUESTION = "Which country's flag is this?"
MASK_REVEALS = ["LeftToRight", "RightToLeft", "UpToDown", "DownToUp"]
BIG_PICTURE = 1024  # rasterised size where a close-up zooms in more than 3x
SMALL_PICTURE = 512


@dataclasses.dataclass(frozen=True)
class League:
    stem: str
    level: int
    stages: int
    rounds: int
    answers: int
    competitors: tuple[int, int]
    scale: float  # close-up size as a share of the picture side
    tiers: tuple[int, ...]  # picture tiers drawn from, first preferred
    lookalikes: int  # wrong answers taken from the correct answer's look-alike group
    trophy: str
    badge: str
    reveal_start: float  # painted reveals start this far in (0 = blank canvas)


LEAGUES = [
    League("newbieLeague", 1, 3, 4, 2, (20, 35), 0.50, (1,), 0, "1f949", "1f423", 0.35),
    League("compotentLeague", 2, 4, 4, 3, (35, 60), 0.42, (1, 2), 0, "1f948", "2b50", 0.3),
    League("skilledLeague", 3, 5, 5, 3, (60, 110), 0.36, (2,), 1, "1f947", "1f31f", 0.2),
    League("expertLeague", 4, 5, 5, 4, (110, 200), 0.32, (2, 3), 2, "1f3c5", "1f525", 0.15),
    League("masterLeague", 5, 6, 5, 4, (200, 400), 0.27, (3, 2), 3, "1f396", "1f48e", 0.1),
    League("grandMasterLeague", 6, 7, 5, 4, (400, 800), 0.23, (3, 2), 3, "1f3c6", "1f451", 0.0),
]
# Rounds (1-based, within a stage) that are trivia in the variant tables: variant 2 asks two
# trivia questions a stage, variant 3 three (two in the short stages of four rounds).
TRIVIA_ROUNDS = {2: (2, 4), 3: (2, 3, 5)}


@dataclasses.dataclass(frozen=True)
class Picture:
    code: str
    name: str
    category: str
    group: str
    tier: int
    avoid: tuple[str, ...]


@dataclasses.dataclass(frozen=True)
class Trivia:
    level: int
    question: str
    answers: tuple[str, ...]
    hint: str
    picture: str


@dataclasses.dataclass(frozen=True)
class Bonus:
    kind: str
    picture: str
    question: str
    answers: tuple[str, ...]
    answer_line: str
    result: str
    diff: dict | None


class ContentError(Exception):
    pass


# ---- Reading the authored lists.


def read_pictures() -> tuple[list[Picture], dict[tuple[str, str], list[str]]]:
    pictures: list[Picture] = []
    decoys: dict[tuple[str, str], list[str]] = {}
    seen: set[str] = set()
    for number, line in enumerate((SRC / "pictures.txt").read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split("|")
        if len(parts) != 6:
            raise ContentError(f"pictures.txt:{number}: expected 6 fields, found {len(parts)}")
        code, name, category, group, tier, avoid = parts
        if code == "-":
            decoys.setdefault((category, group), []).append(name)
            continue
        if code in seen:
            raise ContentError(f"pictures.txt:{number}: picture {code} listed twice")
        seen.add(code)
        pictures.append(Picture(code, name, category, group, int(tier),
                                tuple(a for a in avoid.split(",") if a)))
    return pictures, decoys


def blocks(path: Path) -> list[tuple[int, dict[str, str]]]:
    found = []
    line_number = 0
    for chunk in re.split(r"\n\s*\n", path.read_text()):
        fields = {}
        start = None
        for raw in chunk.splitlines():
            line_number += 1
            if raw.startswith("#") or not raw.strip():
                continue
            key, sep, value = raw.partition(":")
            if not sep or len(key) != 1:
                raise ContentError(f"{path.name}: bad line {raw!r}")
            fields[key] = value.strip()
            start = start or line_number
        line_number += 1
        if fields:
            found.append((start, fields))
    return found


def answers_of(text: str, where: str) -> tuple[str, ...]:
    answers = tuple(a.strip() for a in text.split("|"))
    if any(not a for a in answers) or len(set(answers)) != len(answers):
        raise ContentError(f"{where}: answers must be distinct and not empty: {text!r}")
    return answers


def read_trivia() -> list[Trivia]:
    out = []
    for line, f in blocks(SRC / "trivia.txt"):
        where = f"trivia.txt:{line}"
        missing = {"L", "Q", "A", "H", "P"} - f.keys()
        if missing:
            raise ContentError(f"{where}: missing {''.join(sorted(missing))}")
        answers = answers_of(f["A"], where)
        if len(answers) != 4:
            raise ContentError(f"{where}: a trivia question needs 4 answers")
        if re.search(rf"\b{re.escape(answers[0].lower())}\b", f["H"].lower()):
            raise ContentError(f"{where}: the hint gives the answer away")
        out.append(Trivia(int(f["L"]), f["Q"], answers, f["H"], f["P"]))
    return out


def read_bonus() -> list[Bonus]:
    out = []
    for line, f in blocks(SRC / "bonus.txt"):
        where = f"bonus.txt:{line}"
        answers = answers_of(f["A"], where)
        if len(answers) != 2:
            raise ContentError(f"{where}: a bonus question has 2 answers")
        diff = None
        result = f["R"]
        if f["T"] == "difference":
            parts = [p.strip() for p in result.split(";")]
            if len(parts) != 2 or not all(parts):
                raise ContentError(f"{where}: a difference needs two explanation lines")
            result = ";".join(parts)
            words = f["D"].split()
            if words[0] == "remove" and len(words) == 2:
                diff = {"remove": int(words[1])}
            elif words[0] == "recolour" and len(words) == 3:
                diff = {"recolour": int(words[1]), "fill": words[2]}
            else:
                raise ContentError(f"{where}: bad difference {f['D']!r}")
        elif ";" in result:
            raise ContentError(f"{where}: a normal question's line must not contain ';'")
        out.append(Bonus(f["T"], f["P"], f["Q"], answers, f["N"], result, diff))
    return out


# ---- Building rounds.


class Builder:
    def __init__(self) -> None:
        self.rng = random.Random(SEED)
        self.pictures, self.decoys = read_pictures()
        self.by_code = {p.code: p for p in self.pictures}
        self.closeups = json.loads((SRC / "closeups.json").read_text())
        manual = SRC / "closeups-manual.json"
        if manual.exists():
            self.closeups.update({k: v for k, v in json.loads(manual.read_text()).items()
                                  if not k.startswith("_")})
        self.recipes: dict[str, dict] = {}
        self.scales: dict[str, float] = {}  # smallest close-up scale asked of each picture

    # Pictures and recipes.

    def picture_file(self, code: str, scale: float = 1.0) -> str:
        name = f"{code}.png"
        self.scales[code] = min(self.scales.get(code, 1.0), scale)
        size = BIG_PICTURE if self.scales[code] < 1 / 3 else SMALL_PICTURE
        self.recipes[name] = {"svg": code, "size": size}
        return name

    def sprite(self, name: str, recipe: dict) -> str:
        self.recipes[name] = recipe
        return name

    def closeup(self, code: str, scale: float) -> dict:
        key = f"{code}@{scale:.2f}"
        offset = self.closeups.get(key)
        if offset is None:
            offset = [(1 - scale) / 2] * 2
        # The window must stay inside the picture: offset + scale <= 1 on both axes.
        limit = math.floor((1 - scale) * 1000) / 1000
        return {"scale": [scale, scale], "offset": [min(max(0.0, round(o, 3)), limit) for o in offset]}

    # Wrong answers.

    def wrong_answers(self, pic: Picture, count: int, lookalikes: int, taken: set[str]) -> list[str]:
        """count wrong answers: `lookalikes` of them from the picture's own group, the rest from
        other groups of its category (clearly different things)."""
        banned = {pic.name.lower(), *(a.lower() for a in pic.avoid)}

        def names(pool_pictures, pool_decoys):
            seen, out = set(), []
            for n in [p.name for p in pool_pictures] + pool_decoys:
                if n.lower() not in banned and n.lower() not in seen:
                    seen.add(n.lower())
                    out.append(n)
            return out

        same = names([p for p in self.pictures if p.category == pic.category and p.group == pic.group],
                     self.decoys.get((pic.category, pic.group), []))
        other = names([p for p in self.pictures if p.category == pic.category and p.group != pic.group],
                      [d for (c, g), ds in sorted(self.decoys.items()) if c == pic.category and g != pic.group
                       for d in ds])
        self.rng.shuffle(same)
        self.rng.shuffle(other)
        # Prefer names not already offered in this stage, so doors do not repeat round to round.
        same.sort(key=lambda n: n in taken)
        other.sort(key=lambda n: n in taken)
        chosen = same[:lookalikes]
        for n in other + same[lookalikes:]:
            if len(chosen) == count:
                break
            if n not in chosen:
                chosen.append(n)
        if len(chosen) < count:
            raise ContentError(f"not enough wrong answers for {pic.name}")
        return chosen

    def picture_round(self, pic: Picture, league: League, answers: int, scale: float,
                      lookalikes: int, reveal: str, reveal_start: float, taken: set[str],
                      question: str = "") -> dict:
        wrong = self.wrong_answers(pic, answers - 1, lookalikes, taken)
        taken.update(wrong)
        return {
            "questionType": "ZoomOut",
            "question": question,
            "answer": "",
            "result": "",
            "revealType": reveal,
            "revealStartTime": reveal_start if reveal in ("Painted", "Sketched") else 0.0,
            "picture": self.picture_file(pic.code, scale),
            "closeUp": self.closeup(pic.code, scale),
            "answers": [pic.name, *wrong],
        }

    def trivia_round(self, t: Trivia, answers: int) -> dict:
        return {
            "questionType": "Trivia",
            "question": t.question,
            "answer": "",
            "result": t.hint,
            "revealType": "None",
            "revealStartTime": 0.0,
            "picture": self.picture_file(t.picture),
            "closeUp": {"scale": [1.0, 1.0], "offset": [0.0, 0.0]},
            "answers": list(t.answers[:answers]),
        }


def reveal_for(stage: int, round_index: int, league: League) -> str:
    """One round per stage carries a special reveal style, the first: it is a picture round in
    every variant. The styles take turns."""
    if round_index != 0:
        return "None"
    styles = ["Painted", "Sketched", *MASK_REVEALS]
    return styles[(league.level + stage) % len(styles)]


def table(themes, answers, stages, competitors, rounds, trophy=None, badge=None, theme_sprites=()):
    empty, full = trophy if trophy else (None, None)
    return {
        "themeTypesByStagesCount": themes,
        "answersAmount": answers,
        "stagesAmountWithRounds": stages,
        "minCompetitors": competitors[0],
        "maxCompetitors": competitors[1],
        "emptyTrophySprite": empty,
        "fullTrophySprite": full,
        "badgeSprite": badge,
        "themesSprites": list(theme_sprites),
        "rounds": rounds,
    }


def build() -> dict[str, dict]:
    b = Builder()
    trivia = read_trivia()
    bonus = read_bonus()
    out: dict[str, dict] = {}

    def theme_sprite(theme: str) -> str:
        return b.sprite(f"themes/{theme.lower()}.png", {"svg": THEME_PICTURES[theme], "size": SMALL_PICTURE})

    def trophy(stem: str, code: str) -> tuple[str, str]:
        short = stem.replace("League", "").lower()
        return (b.sprite(f"trophies/{short}-empty.png", {"svg": code, "size": SMALL_PICTURE, "grey": True}),
                b.sprite(f"trophies/{short}-full.png", {"svg": code, "size": SMALL_PICTURE}))

    # Trivia backdrops are never asked as pictures in the leagues: they would spoil a round.
    backdrops = {t.picture for t in trivia}
    used: set[str] = set(backdrops)

    # Tutorial: four everyday pictures, two answers, wide crops.
    tutorial_codes = ["1f415", "1f34e", "1f697", "26bd"]  # dog, apple, car, soccer ball
    used.update(tutorial_codes)
    taken: set[str] = set()
    tutorial_rounds = [b.picture_round(b.by_code[c], LEAGUES[0], 2, 0.55, 0, "None", 0.0, taken)
                       for c in tutorial_codes]
    first_themes = [theme_sprite(t) for t in THEMES[:3]]
    out["tutorialMode"] = table(["Tutorial"], 2, [4], (1, 1), tutorial_rounds,
                                badge=b.sprite("badges/tutorial.png", {"svg": "1f393", "size": SMALL_PICTURE}),
                                theme_sprites=first_themes)
    tutorial_trivia = [t for t in trivia if t.level == 0]
    with_trivia = [tutorial_rounds[0], b.trivia_round(tutorial_trivia[0], 2), tutorial_rounds[1],
                   b.trivia_round(tutorial_trivia[1], 2)]
    out["tutorialModeWithTrivia"] = dict(out["tutorialMode"], rounds=with_trivia)

    # Bonus pictures are reserved too: a player on the default flags meets the bonus levels after
    # the leagues and must not see a picture again there.
    used.update(q.picture for q in bonus)

    # Leagues. The stage themes run through all seven in turn, so the first seven stages show
    # every theme once. Variant 1 of every league is drawn first (it is what a player on the
    # default flags meets), then the picture rounds of variants 2 and 3 draw pictures of their
    # own from what is left of the same tiers, falling back to pictures of the other variants
    # (never of their own ladder) only when the tier runs dry.
    trivia_by_level = {lvl: [t for t in trivia if t.level == lvl] for lvl in range(1, 7)}
    ladder_used: dict[int, set[str]] = {1: set(), 2: set(), 3: set()}

    def draw(league: League, category: str, variant: int) -> Picture:
        own = ladder_used[variant] | set(backdrops) | set(tutorial_codes) | {q.picture for q in bonus}
        candidates = [
            lambda p, tier: p.category == category and p.tier == tier and p.code not in used,
            lambda p, tier: p.category in LEAGUE_CATEGORIES and p.tier == tier and p.code not in used,
            lambda p, tier: p.category == category and p.tier == tier and p.code not in own,
            lambda p, tier: p.category in LEAGUE_CATEGORIES and p.tier == tier and p.code not in own,
        ]
        for test in candidates:
            for tier in league.tiers:
                pool = [p for p in b.pictures if test(p, tier)]
                if pool:
                    pic = b.rng.choice(pool)
                    used.add(pic.code)
                    ladder_used[variant].add(pic.code)
                    return pic
        raise ContentError(f"no picture left for {league.stem} variant {variant}")

    stage_number = 0
    cycles = {}
    for league in LEAGUES:
        themes = []
        new_themes = []
        rounds = []
        cycle = b.rng.randrange(len(CATEGORY_CYCLE))
        cycles[league.stem] = cycle
        for stage in range(league.stages):
            theme = THEMES[stage_number % len(THEMES)]
            if stage_number < len(THEMES) and stage_number >= 3:
                new_themes.append(theme_sprite(theme))
            themes.append(theme)
            stage_number += 1
            taken = set()
            for r in range(league.rounds):
                category = CATEGORY_CYCLE[cycle % len(CATEGORY_CYCLE)]
                cycle += 1
                pic = draw(league, category, 1)
                rounds.append(b.picture_round(pic, league, league.answers, league.scale, league.lookalikes,
                                              reveal_for(stage, r, league), league.reveal_start, taken))
        stages = [league.rounds] * league.stages
        sprites = trophy(league.stem, league.trophy)
        badge = b.sprite(f"badges/{league.stem.replace('League', '').lower()}.png",
                         {"svg": league.badge, "size": SMALL_PICTURE})
        out[league.stem] = table(themes, league.answers, stages, league.competitors, rounds,
                                 trophy=sprites, badge=badge, theme_sprites=new_themes)

    # Variants 2 and 3: the same stages, trivia in some rounds of every stage (the two variants
    # ask different questions of the league's level) and fresh pictures in the others.
    pools = {}
    for league in LEAGUES:
        pools[league.stem] = list(trivia_by_level[league.level])
        b.rng.shuffle(pools[league.stem])
    for variant, positions in TRIVIA_ROUNDS.items():
        for league in LEAGUES:
            pool = pools[league.stem]
            cycle = cycles[league.stem]
            mixed = []
            for stage in range(league.stages):
                taken = set()
                for r in range(league.rounds):
                    category = CATEGORY_CYCLE[cycle % len(CATEGORY_CYCLE)]
                    cycle += 1
                    if r + 1 in positions and pool:
                        mixed.append(b.trivia_round(pool.pop(), league.answers))
                        continue
                    pic = draw(league, category, variant)
                    mixed.append(b.picture_round(pic, league, league.answers, league.scale,
                                                 league.lookalikes, reveal_for(stage, r, league),
                                                 league.reveal_start, taken))
            out[f"{league.stem}{variant}"] = dict(out[league.stem], rounds=mixed)
    place_spare_trivia(b, out, pools)

    # League None is never played; its tables are small valid stand-ins (the first Newbie stage
    # of their variant) so nothing breaks if one is ever reached.
    newbie = out["newbieLeague"]
    newbie_competitors = (newbie["minCompetitors"], newbie["maxCompetitors"])
    for variant in ("", *(str(v) for v in TRIVIA_ROUNDS)):
        first_stage = out[f"newbieLeague{variant}"]["rounds"][: LEAGUES[0].rounds]
        out[f"noneLeague{variant}"] = table(["Beach"], LEAGUES[0].answers, [LEAGUES[0].rounds],
                                            newbie_competitors, first_stage)

    # Survival, category WorldPlaces: places and flags in one run, shuffled by the game.
    places = [p for p in b.pictures if p.category == "Places" and p.code not in used]
    flags = [p for p in b.pictures if p.category == "Flags" and p.code not in used]
    b.rng.shuffle(places)
    b.rng.shuffle(flags)
    survival = []
    taken = set()
    for p in places:
        survival.append(b.picture_round(p, LEAGUES[0], 3, 0.45, 1, "None", 0.0, taken))
    for p in flags:
        survival.append(b.picture_round(p, LEAGUES[0], 3, 0.55, 1, "None", 0.0, taken,
                                        question=FLAG_QUESTION))
    order = list(range(len(survival)))
    b.rng.shuffle(order)
    survival = [survival[i] for i in order]
    globe = "1f30d"
    out["survivalWorldPlaces"] = table(
        ["Desert"], 3, [len(survival)], (5000, 10000), survival,
        trophy=(b.sprite("trophies/survival-empty.png", {"svg": globe, "size": SMALL_PICTURE, "grey": True}),
                b.sprite("trophies/survival-full.png", {"svg": globe, "size": SMALL_PICTURE})),
        badge=b.sprite("badges/survival.png", {"svg": "1f5fa", "size": SMALL_PICTURE}))

    # Bonus levels: five questions each, played in table order; the find-the-difference pairs are
    # spread so every level has one or two. Find-the-difference pictures are made at set-up.
    normals = [q for q in bonus if not q.diff]
    pairs = [q for q in bonus if q.diff]
    if len(bonus) % 5:
        raise ContentError(f"bonus.txt: {len(bonus)} questions do not fill levels of five")
    level_count = len(bonus) // 5
    total_pairs = len(pairs)
    ordered = []
    for level in range(level_count):
        n_pairs = (level + 1) * total_pairs // level_count - level * total_pairs // level_count
        level_pairs = [pairs.pop(0) for _ in range(n_pairs)]
        slots = [1, 3, 4][:n_pairs]
        for slot in range(5):
            ordered.append(level_pairs.pop(0) if slot in slots else normals.pop(0))
    seen_bonus = set()
    for q in ordered:
        if q.picture in seen_bonus:
            raise ContentError(f"bonus.txt: picture {q.picture} is used twice")
        seen_bonus.add(q.picture)
    bonus_rounds = []
    for q in ordered:
        if q.diff:
            picture = b.sprite(f"bonus/difference-{q.picture}.png",
                               {"svg": q.picture, "size": BIG_PICTURE, "diff": q.diff})
        else:
            picture = b.picture_file(q.picture)
        bonus_rounds.append({
            "questionType": "ZoomOut",
            "question": q.question,
            "answer": q.answer_line,
            "result": q.result,
            "revealType": "None",
            "revealStartTime": 0.0,
            "picture": picture,
            "closeUp": {"scale": [1.0, 1.0], "offset": [0.0, 0.0]},
            "answers": list(q.answers),
        })
    levels = len(bonus_rounds) // 5
    out["bonusMode"] = table(["Bonus"], 2, [5] * levels, (1, 1), bonus_rounds)

    verify_no_repeats(out)
    out["store"] = store(b)
    achievement_badges(b)
    out["names"] = json.loads((SRC / "names.json").read_text())
    extras = {
        "competitors.json": {"colorsList": json.loads((SRC / "store.json").read_text())["competitorColors"]},
        "collection.json": collection(),
    }
    return out, b.recipes, extras


def spare_trivia_by_variant(pools: dict[str, list[Trivia]]) -> dict[tuple[str, int], list[Trivia]]:
    """The questions of each league's level that its stages have no room for, dealt in turn to
    variants 2 and 3, so the two variants share them and none is asked twice."""
    variants = sorted(TRIVIA_ROUNDS)
    dealt: dict[tuple[str, int], list[Trivia]] = {}
    for league in LEAGUES:
        for i, t in enumerate(pools[league.stem]):
            dealt.setdefault((league.stem, variants[i % len(variants)]), []).append(t)
    return dealt


def place_spare_trivia(b: Builder, out: dict[str, dict], pools: dict[str, list[Trivia]]) -> None:
    """Appends the spare questions to the league table of their level, after the rounds its stages
    play. The game queues every entry of a league table and plays stages from the head; a lost
    stage sends the rounds it showed to the end, so the entries past the stages come forward for
    a player who loses or replays. Appending keeps the index of every earlier round, so a saved
    round order still means the same rounds. Spare rounds are trivia only: their backdrops are
    not asked, so the ladders still ask no picture twice."""
    for (stem, variant), spare in spare_trivia_by_variant(pools).items():
        t = out[f"{stem}{variant}"]
        t["rounds"] = t["rounds"] + [b.trivia_round(q, t["answersAmount"]) for q in spare]


def asked_pictures(t: dict) -> list[str]:
    """The pictures a table asks about (trivia backdrops are subject icons, shown behind many
    questions, and are not asked)."""
    return [r["picture"] for r in t["rounds"] if r["questionType"] != "Trivia"]


def verify_no_repeats(out: dict[str, dict]) -> None:
    """No picture is asked twice along one variant's ladder, nor anywhere along the path of a
    player on the default flags (tutorial, the six leagues in variant 1, survival, bonus)."""
    stems = [league.stem for league in LEAGUES]
    paths = {f"variant {v} ladder": [f"{s}{'' if v == 1 else v}" for s in stems] for v in (1, 2, 3)}
    paths["default-flags path"] = ["tutorialMode", *stems, "survivalWorldPlaces", "bonusMode"]
    for name, tables in paths.items():
        seen: dict[str, str] = {}
        for t in tables:
            for picture in asked_pictures(out[t]):
                if picture in seen:
                    raise ContentError(f"{name}: {picture} is asked in {seen[picture]} and again in {t}")
                seen[picture] = t


COLLECTION_TYPES = ["BronzeTrophy", "SilverTrophy", "GoldTrophy", "GoldTrophy", "GoldTrophy"]


def collection() -> dict:
    """The trophy shelf of the main menu: slot i is the trophy of league i + 1 (owned once that
    league is finished), shown as the league's won trophy, or its grey silhouette until then."""
    slots = []
    for i, league in enumerate(LEAGUES[:5]):
        short = league.stem.replace("League", "").lower()
        title = re.sub(r"(?<!^)(?=[A-Z])", " ", league.stem.replace("compotent", "competent")).title()
        slots.append({
            "collectionType": COLLECTION_TYPES[i],
            "frontImage": f"trophies/{short}-full.png",
            "backImage": f"trophies/{short}-empty.png",
            "itemDescription": f"{title} trophy: win all {league.stages} stages of the {title}.",
        })
    return {"collectionItemSlots": slots}


# The in-game achievement badges, by achievement; the game finds them by file name.
ACHIEVEMENT_BADGES = {
    "firstwin": "1f3c6",  # trophy
    "firstlose": "1f30a",  # the wave that took the player
    "threeinarow": "1f525",  # fire
    "correctpictureundertwosec": "26a1",  # lightning
}


def achievement_badges(b: Builder) -> None:
    for name, code in ACHIEVEMENT_BADGES.items():
        b.sprite(f"badges/achievement-{name}.png", {"svg": code, "size": SMALL_PICTURE})


def store(b: Builder) -> dict:
    src = json.loads((SRC / "store.json").read_text())
    ui = {k: b.sprite(f"ui/{k.removesuffix('Sprite').lower()}.png", {"svg": v, "size": SMALL_PICTURE})
          for k, v in src["giftSprites"].items()}
    colors = []
    for i, c in enumerate(src["colors"]):
        colors.append({**{k: c[k] for k in ("itemName", "price", "buttonType", "tournamentRequiredNumber")},
                       "picture": b.sprite(f"store/color-{i}.png", {"swatch": c["color"], "size": 256}),
                       "color": c["color"]})
    animations = [{**{k: a[k] for k in ("itemName", "price", "buttonType", "tournamentRequiredNumber")},
                   "picture": b.sprite(f"store/walk-{i}.png", {"svg": a["svg"], "size": SMALL_PICTURE})}
                  for i, a in enumerate(src["animations"])]
    models = [{**{k: m[k] for k in ("itemName", "price", "buttonType", "tournamentRequiredNumber")},
               "picture": b.sprite(f"store/model-{i}.png", {"svg": m["svg"], "size": SMALL_PICTURE})}
              for i, m in enumerate(src["models"])]
    return {**ui, "storeIndexesNotToBeIncludedInRewards": src["storeIndexesNotToBeIncludedInRewards"],
            "colors": colors, "animations": animations, "models": models}


# ---- Facts: the line the learn card teaches after each round.


def read_facts(codes: set[str]) -> dict[str, str]:
    """src/facts.txt: `code point|fact`, one line per picture of pictures.txt and bonus.txt."""
    facts: dict[str, str] = {}
    for number, line in enumerate((SRC / "facts.txt").read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        code, sep, fact = line.partition("|")
        where = f"facts.txt:{number}"
        if not sep or not fact.strip():
            raise ContentError(f"{where}: expected `code point|fact`")
        if code not in codes:
            raise ContentError(f"{where}: {code} is not a picture of pictures.txt or bonus.txt")
        if code in facts:
            raise ContentError(f"{where}: {code} has a fact already")
        facts[code] = fact.strip()
    return facts


def add_facts(files: dict[str, dict]) -> None:
    """Gives every round its fact: a picture round the fact of its picture (facts.txt), a trivia
    round the `F:` line of its block in trivia.txt when the block has one (the content check
    names any round left without)."""
    facts = read_facts({p.code for p in read_pictures()[0]} | {q.picture for q in read_bonus()})
    trivia = {f["Q"]: f["F"] for _, f in blocks(SRC / "trivia.txt") if "Q" in f and f.get("F")}
    for name, data in files.items():
        for r in data.get("rounds", []) if isinstance(data, dict) else []:
            if r["questionType"] == "Trivia":
                fact = trivia.get(r["question"])
            else:
                code = re.sub(r"^(?:.*/)?(?:difference-)?", "", r["picture"]).removesuffix(".png")
                fact = facts.get(code)
                if fact is None:
                    raise ContentError(f"{name}: picture {code} has no fact in facts.txt")
            if fact:
                r["fact"] = fact


# ---- Writing.


def render(value) -> str:
    """JSON with one round per line: readable in a diff, stable from run to run."""
    if isinstance(value, dict) and "rounds" in value:
        head = {k: v for k, v in value.items() if k != "rounds"}
        lines = ["{"]
        for k, v in head.items():
            lines.append(f"  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)},")
        lines.append('  "rounds": [')
        rows = [f"    {json.dumps(r, ensure_ascii=False)}" for r in value["rounds"]]
        lines.append(",\n".join(rows))
        lines.append("  ]")
        lines.append("}")
        return "\n".join(lines) + "\n"
    return compact(json.dumps(value, ensure_ascii=False, indent=2)) + "\n"


def compact(text: str) -> str:
    """Lists of numbers (colours, scales) on one line."""
    return re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


def main(argv: list[str]) -> int:
    check = "--check" in argv
    try:
        files, recipes, extras = build()
        add_facts(files)
    except ContentError as e:
        print(f"gen_tables: {e}", file=sys.stderr)
        return 1
    wanted = {TABLES / f"{name}.json": render(data) for name, data in files.items()}
    # "curated": every picture of src/pictures.txt, so `quizrace content stats` can tell the
    # curated pictures no table uses.
    curated = sorted(f"{p.code}.png" for p in read_pictures()[0])
    wanted[RECIPES] = json.dumps({"pictures": dict(sorted(recipes.items())), "curated": curated},
                                 indent=1) + "\n"
    for name, data in extras.items():
        wanted[ROOT / "content" / name] = compact(json.dumps(data, indent=2)) + "\n"
    stale = [p for p, text in wanted.items() if not p.exists() or p.read_text() != text]
    extra = [p for p in TABLES.glob("*.json") if p not in wanted]
    if check:
        for p in stale + extra:
            print(f"gen_tables: {p.relative_to(ROOT)} is not up to date", file=sys.stderr)
        return 1 if stale or extra else 0
    TABLES.mkdir(parents=True, exist_ok=True)
    for p in stale:
        p.write_text(wanted[p])
    for p in extra:
        p.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
