// The diagram's pictures: the bitmap pixel by pixel, the metafiles through
// independent readers, the size refusals, the clipboard formats.
#include "editor/DgrRender.h"
#include "editor/ui/DgrPictures.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quon {
namespace {

// Builds picture settings with square cells of the given step; line width, border and inset
// default to 1, 3 and 0, which are the values the pixel table below is drawn for.
DgrNewSettings pictureSettings(int32_t step, int32_t line = 1, int32_t border = 3, int32_t rad = 0)
{
    DgrNewSettings s;
    // Both steps take the same value, so each cell is step by step pixels, e.g. 11 x 11 for the
    // element rows of the table.
    s.PictureStepX = s.PictureStepY = step;
    s.PictureLine = line;
    s.PictureBorder = border;
    s.PictureRad = rad;
    return s;
}

// The 1-bit picture as rows of '#' (black) and '.' (white).
std::string rows(const QImage& mono)
{
    // Walks the image row by row, so the result reads top to bottom like the expected strings; a
    // null image has no rows and gives an empty string, so a comparison against it fails.
    std::string s;
    for (int y = 0; y < mono.height(); ++y) {
        for (int x = 0; x < mono.width(); ++x)
            s += mono.pixelIndex(x, y) == 0 ? '#' : '.';
        // Each row ends in a newline, matching the "\n" that closes every row of the expected
        // pictures.
        s += '\n';
    }
    return s;
}

// Renders the document's 1-bit picture and records a failure when the renderer reports an error;
// the image is returned either way, so the caller's own check on it still runs.
QImage bitmap(tDgrData& doc)
{
    QString error;
    const QImage mono = renderBitmapPicture(doc, error);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; the renderer's message is printed with the failure.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return mono;
}

// One expected cell picture: the element, stone and mark put in the single cell, the inset passed
// as PictureRad, the cell step, and the rows it must render to.
struct PixelCase {
    uint8_t element;
    uint8_t stone;
    uint8_t mark;
    int32_t rad;
    // Steps are 11 for elements and bare stones and 13 for the mark cases, so each expected string
    // has that many characters per row and that many rows.
    int32_t step;
    const char* rows;
};

// Line 1, border 3 (so the edge sits one pixel outward), one cell each.
// clang-format off
const PixelCase kCells[] = {
    {1, 0, 0, 0, 11, // element 1
     "...........\n"
     "...........\n"
     "...........\n"
     "...########\n"
     "...########\n"
     "...########\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"},
    {2, 0, 0, 0, 11, // element 2
     "...........\n"
     "...........\n"
     "...........\n"
     "########...\n"
     "########...\n"
     "########...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"},
    {3, 0, 0, 0, 11, // element 3
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...########\n"
     "...########\n"
     "...########\n"
     "...........\n"
     "...........\n"
     "...........\n"},
    {4, 0, 0, 0, 11, // element 4
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     "########...\n"
     "########...\n"
     "########...\n"
     "...........\n"
     "...........\n"
     "...........\n"},
    {5, 0, 0, 0, 11, // element 5
     "...........\n"
     "...........\n"
     "...........\n"
     "###########\n"
     "###########\n"
     "###########\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"},
    {6, 0, 0, 0, 11, // element 6
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     "###########\n"
     "###########\n"
     "###########\n"
     "...........\n"
     "...........\n"
     "...........\n"},
    {7, 0, 0, 0, 11, // element 7
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...########\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"
     "...###.....\n"},
    {8, 0, 0, 0, 11, // element 8
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     "########...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"
     ".....###...\n"},
    {9, 0, 0, 0, 11, // element 9
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     "###########\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"},
    {10, 0, 0, 0, 11, // element 10
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"
     "....###....\n"
     "...#####...\n"
     "###########\n"
     "...#####...\n"
     "....###....\n"
     ".....#.....\n"
     ".....#.....\n"
     ".....#.....\n"},
    {0, 1, 0, 0, 11, // stone 1, inset 0
     "...####....\n"
     ".########..\n"
     ".########..\n"
     "##########.\n"
     "##########.\n"
     "##########.\n"
     "##########.\n"
     ".########..\n"
     ".########..\n"
     "...####....\n"
     "...........\n"},
    {0, 1, 0, 2, 11, // stone 1, inset 2
     "...........\n"
     "...........\n"
     "...####....\n"
     "..######...\n"
     "..######...\n"
     "..######...\n"
     "..######...\n"
     "...####....\n"
     "...........\n"
     "...........\n"
     "...........\n"},
    {0, 2, 0, 0, 11, // stone 2, inset 0
     "...####....\n"
     ".##....##..\n"
     ".#......#..\n"
     "#........#.\n"
     "#........#.\n"
     "#........#.\n"
     "#........#.\n"
     ".#......#..\n"
     ".##....##..\n"
     "...####....\n"
     "...........\n"},
    {0, 2, 0, 2, 11, // stone 2, inset 2
     "...........\n"
     "...........\n"
     "...####....\n"
     "..#....#...\n"
     "..#....#...\n"
     "..#....#...\n"
     "..#....#...\n"
     "...####....\n"
     "...........\n"
     "...........\n"
     "...........\n"},
    {0, 0, 176, 0, 13, // mark 176 on stone 0
     ".............\n"
     ".............\n"
     "..#########..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#########..\n"
     ".............\n"
     ".............\n"},
    {0, 1, 176, 0, 13, // mark 176 on stone 1
     "....####.....\n"
     "..########...\n"
     ".#...........\n"
     ".#.#######...\n"
     "##.#######.#.\n"
     "##.#######.#.\n"
     "##.#######.#.\n"
     "##.#######.#.\n"
     ".#.#######...\n"
     ".#.#######...\n"
     "..........#..\n"
     "....####.....\n"
     ".............\n"},
    {0, 2, 176, 0, 13, // mark 176 on stone 2
     "....####.....\n"
     "..##....##...\n"
     ".#########...\n"
     ".##..........\n"
     "#.#.......##.\n"
     "#.#.......##.\n"
     "#.#.......##.\n"
     "#.#.......##.\n"
     ".##..........\n"
     ".##..........\n"
     "....####..#..\n"
     "....####.....\n"
     ".............\n"},
    {0, 0, 177, 0, 13, // mark 177 on stone 0
     ".............\n"
     "......#......\n"
     "......##.....\n"
     ".....#.#.....\n"
     ".....#..#....\n"
     "....#...#....\n"
     "....#....#...\n"
     "...#.....#...\n"
     "...#......#..\n"
     "..#########..\n"
     ".............\n"
     ".............\n"
     ".............\n"},
    {0, 1, 177, 0, 13, // mark 177 on stone 1
     "....####.....\n"
     "..####.###...\n"
     ".#####..###..\n"
     ".####.#.###..\n"
     "#####.##.###.\n"
     "####.###.###.\n"
     "####.####.##.\n"
     "###.#####.##.\n"
     ".##.######...\n"
     ".#...........\n"
     "..########...\n"
     "....####.....\n"
     ".............\n"},
    {0, 2, 177, 0, 13, // mark 177 on stone 2
     "....####.....\n"
     "..##..#.##...\n"
     ".#....##..#..\n"
     ".#...#.#..#..\n"
     "#....#..#..#.\n"
     "#...#...#..#.\n"
     "#...#....#.#.\n"
     "#..#.....#.#.\n"
     ".#.#.........\n"
     ".#########...\n"
     "..##....##...\n"
     "....####.....\n"
     ".............\n"},
    {0, 0, 178, 0, 13, // mark 178 on stone 0
     ".............\n"
     ".............\n"
     "......#......\n"
     "......##.....\n"
     "..#######....\n"
     "..########...\n"
     "..#########..\n"
     "..########...\n"
     "..#######....\n"
     "......##.....\n"
     "......#......\n"
     ".............\n"
     ".............\n"},
    {0, 1, 178, 0, 13, // mark 178 on stone 1
     "....####.....\n"
     "..########...\n"
     ".#####.####..\n"
     ".#####..###..\n"
     "##.......###.\n"
     "##........##.\n"
     "##.........#.\n"
     "##........##.\n"
     ".#.......##..\n"
     ".#####..###..\n"
     "..####.###...\n"
     "....####.....\n"
     ".............\n"},
    {0, 2, 178, 0, 13, // mark 178 on stone 2
     "....####.....\n"
     "..##....##...\n"
     ".#....#...#..\n"
     ".#....##..#..\n"
     "#.#######..#.\n"
     "#.########.#.\n"
     "#.##########.\n"
     "#.########.#.\n"
     ".########.#..\n"
     ".#....##..#..\n"
     "..##..#.##...\n"
     "....####.....\n"
     ".............\n"},
    {0, 0, 179, 0, 13, // mark 179 on stone 0
     ".............\n"
     ".............\n"
     "..#.......#..\n"
     "...#.....#...\n"
     "....#...#....\n"
     ".....#.#.....\n"
     ".............\n"
     ".....#.#.....\n"
     "....#...#....\n"
     "...#.....#...\n"
     ".............\n"
     ".............\n"
     ".............\n"},
    {0, 1, 179, 0, 13, // mark 179 on stone 1
     "....####.....\n"
     "..########...\n"
     ".#.#######...\n"
     ".##.#####.#..\n"
     "####.###.###.\n"
     "#####.#.####.\n"
     "############.\n"
     "#####.#.####.\n"
     ".###.###.##..\n"
     ".##.#####.#..\n"
     "..########...\n"
     "....####.....\n"
     ".............\n"},
    {0, 2, 179, 0, 13, // mark 179 on stone 2
     "....####.....\n"
     "..##....##...\n"
     ".##..........\n"
     ".#.#.....##..\n"
     "#...#...#..#.\n"
     "#....#.#...#.\n"
     "#..........#.\n"
     "#....#.#...#.\n"
     ".#..#...#.#..\n"
     ".#.#.....##..\n"
     "..##....##...\n"
     "....####.....\n"
     ".............\n"},
    {0, 0, 180, 0, 13, // mark 180 on stone 0
     ".............\n"
     ".............\n"
     "....#####....\n"
     "...#.....#...\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "..#.......#..\n"
     "...#.....#...\n"
     "....#####....\n"
     ".............\n"
     ".............\n"},
    {0, 1, 180, 0, 13, // mark 180 on stone 1
     "....####.....\n"
     "..########...\n"
     ".###.....##..\n"
     ".##.#####.#..\n"
     "##.#######.#.\n"
     "##.#######.#.\n"
     "##.#######.#.\n"
     "##.#######.#.\n"
     ".#.#######...\n"
     ".##.#####.#..\n"
     "..##.....#...\n"
     "....####.....\n"
     ".............\n"},
    {0, 2, 180, 0, 13, // mark 180 on stone 2
     "....####.....\n"
     "..##....##...\n"
     ".#..#####.#..\n"
     ".#.#.....##..\n"
     "#.#.......##.\n"
     "#.#.......##.\n"
     "#.#.......##.\n"
     "#.#.......##.\n"
     ".##..........\n"
     ".#.#.....##..\n"
     "..######.#...\n"
     "....####.....\n"
     ".............\n"},
};
// clang-format on

TEST(DgrPicture, CellsPixelByPixel)
{
    // Each case gets a fresh 1 x 1 document, so nothing from an earlier case can carry into the
    // picture.
    for (const PixelCase& c : kCells) {
        tDgrData doc(1, 1, pictureSettings(c.step, 1, 3, c.rad));
        DgrCell cell;
        cell.Element = c.element;
        cell.Stone = c.stone;
        cell.Mark = c.mark;
        // The cell is put whole, replacing the cell at 0,0 with the case's element, stone and
        // mark; its other fields keep whatever a new DgrCell starts with.
        doc.Grid.PutCell(0, 0, cell);
        // The loop goes on after a mismatch, so the message names the failing case; int() makes
        // the uint8_t fields print as numbers, not as characters.
        EXPECT_EQ(rows(bitmap(doc)), c.rows) << "element " << int(c.element) << " stone " << int(c.stone) << " mark "
                                             << int(c.mark) << " inset " << c.rad;
    }
}

// Two cells of 22 pixels side by side give a 44 x 22 picture: the left 22 columns hold the stone,
// the right 22 the crossing with the 12.
TEST(DgrPicture, NumbersOnAStoneAndOnAnEmptyPoint)
{
    // The default picture fonts ("MS Sans Serif" drawn in DejaVu Sans): a
    // white 7 on a black stone, and a 12 whose white box cuts the crossing's
    // lines only where the text is (and hides the label byte under it).
    tDgrData doc(2, 1, pictureSettings(22));
    // Only Stone and Number are set, so the element stays as a new cell has it and the stone and
    // digit are all that show there.
    DgrCell seven;
    seven.Stone = StoneBlack;
    seven.Number = 7;
    doc.Grid.PutCell(0, 0, seven);
    DgrCell twelve;
    twelve.Element = ElemCross;
    twelve.Number = 12;
    twelve.Mark = 'A'; // the number wins
    doc.Grid.PutCell(1, 0, twelve);
    // clang-format off
    EXPECT_EQ(rows(bitmap(doc)),
              ".......#######..................#...........\n"
              ".....###########............................\n"
              "....#############...........................\n"
              "...###############..........................\n"
              "..###..........####........###....###.......\n"
              ".####..........#####......####...#####......\n"
              ".###########...#####......####...#..##......\n"
              "###########...#######.......##......###.....\n"
              "###########...#######.......##......##......\n"
              "##########....#######.......##......##......\n"
              "##########...########.###...##.....###..####\n"
              "#########....########.......##.....##.......\n"
              "#########...#########.......##....##........\n"
              "#########...#########.......##...##.........\n"
              ".#######...#########......######.######.....\n"
              ".#######...#########......######.######.....\n"
              "..#####...#########.........................\n"
              "...####...########..........................\n"
              "....#############...........................\n"
              ".....###########............................\n"
              ".......#######..................#...........\n"
              "................................#...........\n");
    // clang-format on
}

// The picture covers only the document's Block, not the whole grid.
TEST(DgrPicture, SizeIsTheBlockTimesTheSteps)
{
    tDgrData doc(5, 4, pictureSettings(22));
    // Block {1,1,3,2} spans columns 1 to 3 and rows 1 to 2 inclusive, so the picture is 3 x 22 =
    // 66 wide and 2 x 22 = 44 high.
    doc.Block = {1, 1, 3, 2};
    DgrCell stone;
    stone.Stone = StoneBlack;
    doc.Grid.PutCell(1, 1, stone); // the block's first cell
    const QImage mono = bitmap(doc);
    EXPECT_EQ(mono.size(), QSize(66, 44));
    // Pixel (10,10) falls in the block's first cell, where the black stone lies, so index 0
    // (black); pixel (32,10) falls in the block's second column, cell (2,1), which is empty, so
    // index 1 (white).
    EXPECT_EQ(mono.pixelIndex(10, 10), 0);
    EXPECT_EQ(mono.pixelIndex(32, 10), 1);
    // The bitmap records a horizontal density of 3780 dots per metre, which the check pins down.
    EXPECT_EQ(mono.dotsPerMeterX(), 3780);

    // A document without cells (a file may announce 0 x 0, or 0 x 5) has no
    // picture: every kind is refused with a message and no file is made.
    QTemporaryDir dir;
    // Any zero side counts as empty, not just both: 0 x 5 and 4 x 0 are refused exactly like 0 x
    // 0.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{4, 0}}) {
        tDgrData empty(w, h, pictureSettings(22));
        QString error;
        EXPECT_FALSE(SaveBmpFile(empty, dir.filePath("e.bmp"), error)) << w << " x " << h;
        // Only the first message text is checked; the later calls reuse the same error string and
        // are checked just for refusing.
        EXPECT_TRUE(error.contains(QString::fromUtf8("0 x 0 точек пуст"))) << error.toStdString();
        EXPECT_FALSE(SaveEmfFile(empty, dir.filePath("e.emf"), error));
        EXPECT_FALSE(SaveWmfFile(empty, dir.filePath("e.wmf"), error));
        EXPECT_FALSE(CopyBmpToClipboard(empty, error));
        EXPECT_FALSE(CopyEmfToClipboard(empty, error));
        // Checked after each shape, so a file left behind by any of the refusals is caught at the
        // shape that made it.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

TEST(DgrPicture, OutOfRangeSettingsAreClampedAndHugePicturesRefused)
{
    // QTemporaryDir removes its folder and everything in it when it goes out of scope.
    QTemporaryDir dir;
    QString error;
    // Steps from a file may be anything: a negative step draws 1-pixel cells.
    tDgrData tiny(3, 2, pictureSettings(-5, 100, 100, 100));
    const QImage mono = bitmap(tiny);
    EXPECT_EQ(mono.size(), QSize(3, 2));

    // 40 columns at the largest step: 20440 pixels, too wide for a bitmap.
    tDgrData wide(40, 1, pictureSettings(100000));
    const QString bmp = dir.filePath("w.bmp");
    EXPECT_FALSE(SaveBmpFile(wide, bmp, error));
    EXPECT_TRUE(error.contains("20440 x 511")) << error.toStdString();
    EXPECT_TRUE(error.contains("20000"));
    // The refusal comes before anything is written, so no file exists at the path afterwards.
    EXPECT_FALSE(QFile::exists(bmp));
    // The clipboard copy keeps the same size limit and is refused too.
    EXPECT_FALSE(CopyBmpToClipboard(wide, error));

    // 65 columns: 33215 pixels, past the old metafile's coordinates; the
    // enhanced metafile takes it.
    tDgrData wider(65, 1, pictureSettings(511));
    const QString wmf = dir.filePath("w.wmf");
    EXPECT_FALSE(SaveWmfFile(wider, wmf, error));
    EXPECT_TRUE(error.contains("WMF")) << error.toStdString();
    EXPECT_TRUE(error.contains("32767"));
    EXPECT_FALSE(QFile::exists(wmf));
    EXPECT_TRUE(SaveEmfFile(wider, dir.filePath("w.emf"), error)) << error.toStdString();

    // An existing file is left whole when the write fails, and a
    // write-protected one is refused.
    tDgrData small(1, 1, pictureSettings(22));
    // A path through folders that do not exist must fail and leave a message.
    EXPECT_FALSE(SaveEmfFile(small, dir.filePath("no/such/folder/x.emf"), error));
    EXPECT_FALSE(error.isEmpty());
    // The file is made first with known bytes, so the check afterwards shows whether the refused
    // save touched it.
    const QString kept = dir.filePath("kept.wmf");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older picture");
    }
    // Only read permission, for owner, group and others; no write bit is left.
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(SaveWmfFile(small, kept, error));
    // The whole message is compared: the fixed prefix with the path, then the reason.
    EXPECT_EQ(error, QString::fromUtf8("Не удалось записать файл %1: the file is write-protected").arg(kept));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "an older picture");
    // The refused save must neither replace the bytes nor give the file its write permission back.
    EXPECT_EQ(QFile::permissions(kept) & QFile::WriteOwner, 0);
}

// A diagram with every kind of thing on it: edges, a star point, both stone
// colours, texts of one to three characters, each mark, a Cyrillic label.
tDgrData sampleDiagram()
{
    // Seven columns by four rows of 22-pixel cells with inset 1, so the full picture is 154 x 88
    // pixels, the size the readers' checks below rely on.
    tDgrData doc(7, 4, pictureSettings(22, 1, 3, 1));
    // Row 0 gets the top edge with its two corners, columns 0 and 6 the side edges, every other
    // point a crossing; no row gets a bottom edge.
    auto element = [](int32_t x, int32_t y) -> uint8_t {
        if (y == 0)
            return x == 0 ? ElemTopLeft : x == 6 ? ElemTopRight : ElemTop;
        return x == 0 ? ElemLeft : x == 6 ? ElemRight : ElemCross;
    };
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 7; ++x)
            doc.Grid.SetElement(x, y, element(x, y));
    // Set after the loop, so the star replaces the crossing at (3,2).
    doc.Grid.SetElement(3, 2, ElemStar);
    // Reads the cell first so the element set above survives and only stone, number and mark are
    // replaced; put(1, 1, StoneBlack, 7, 0) keeps the crossing at (1,1).
    auto put = [&](int32_t x, int32_t y, uint8_t stone, uint16_t number, uint8_t mark) {
        DgrCell c = doc.Grid.GetCell(x, y);
        c.Stone = stone, c.Number = number, c.Mark = mark;
        doc.Grid.PutCell(x, y, c);
    };
    // Row 1 holds the numbered points: three stones with texts of one, two and three digits, and a
    // 5 on an empty point.
    put(1, 1, StoneBlack, 7, 0);
    put(2, 1, StoneWhite, 12, 0);
    put(3, 1, StoneBlack, 100, 0);
    put(4, 1, StoneNone, 5, 0);
    // Row 3 holds the five marks, on black, white and empty points.
    put(1, 3, StoneBlack, 0, MarkSquare);
    put(2, 3, StoneWhite, 0, MarkTriangle);
    put(3, 3, StoneNone, 0, MarkArrow);
    put(4, 3, StoneBlack, 0, MarkCross);
    put(5, 3, StoneNone, 0, MarkCircle);
    put(5, 2, StoneNone, 0, 0xC6); // Cyrillic Zhe
    return doc;
}

// Runs a reader; false (and the test skipped) when it is not installed.
bool runReader(const QString& tool, const QStringList& args, QByteArray& out)
{
    // findExecutable searches the PATH; an empty result means the reader is absent and the caller
    // skips.
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return false;
    QProcess p;
    p.start(path, args);
    // A reader that hangs fails after 30 seconds instead of stalling the run; its standard error
    // is printed when the exit code is not 0.
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    out = p.readAllStandardOutput();
    // True means only that the reader was found and run; any failure of it is already recorded by
    // the checks above.
    return true;
}

TEST(DgrPicture, EnhancedMetafileReadByAnIndependentReader)
{
    QTemporaryDir dir;
    tDgrData doc = sampleDiagram();
    QString error;
    const QString emf = dir.filePath("d.emf"), svg = dir.filePath("d.svg");
    ASSERT_TRUE(SaveEmfFile(doc, emf, error)) << error.toStdString();
    QByteArray out;
    // emf2svg-conv writes its SVG to the file given by -o, so the result is read from disk and out
    // goes unused.
    if (!runReader("emf2svg-conv", {"-i", emf, "-o", svg}, out))
        GTEST_SKIP() << "emf2svg-conv is not installed (package emf2svg)";
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString s = QString::fromUtf8(f.readAll());
    // Six stones, the star point and the circle mark; five texts.
    EXPECT_EQ(s.count("<ellipse"), 8);
    // The texts are 7, 12, 100, 5 and the label; the marks on row 3 carry no text.
    EXPECT_EQ(s.count("<text"), 5);
    for (const char* text : {"[7]", "[12]", "[100]", "[5]", "[Ж]"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(s.contains("width=\"153.0000\" height=\"87.0000\"")); // 7 x 4 cells of 22, inclusive bounds
    // The square on the black stone is drawn in white for readers that do
    // not invert.
    EXPECT_TRUE(s.contains("stroke=\"#FFFFFF\""));
}

// The same diagram through wmf2svg, which prints its SVG on standard output instead of writing a
// file.
TEST(DgrPicture, OldMetafileReadByAnIndependentReader)
{
    QTemporaryDir dir;
    tDgrData doc = sampleDiagram();
    QString error;
    const QString wmf = dir.filePath("d.wmf");
    ASSERT_TRUE(SaveWmfFile(doc, wmf, error)) << error.toStdString();
    QByteArray out;
    if (!runReader("wmf2svg", {wmf}, out))
        GTEST_SKIP() << "wmf2svg is not installed (package libwmf-bin)";
    const QString s = QString::fromLatin1(out);
    // The full 7 x 22 by 4 x 22 is 154 x 88 here, against 153 x 87 from the EMF reader.
    EXPECT_TRUE(s.contains("<svg width=\"154\" height=\"88\""));
    // The same eight ellipses as in the EMF; since each character is its own element, 12 and 100
    // appear as ">1<", ">2<" and ">0<", so checking ">1<" and ">2<" covers both.
    EXPECT_EQ(s.count("<ellipse"), 8);
    // The reader writes one text element per character.
    for (const char* text : {">7<", ">1<", ">2<", ">5<"})
        EXPECT_TRUE(s.contains(text)) << text;
}

// Copies each kind in turn and compares the clipboard with a fresh render of the same kind.
TEST(DgrPicture, ClipboardHoldsTheFileBytesUnderTheMimeNames)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    tDgrData doc = sampleDiagram();
    QString error;

    // Plain text is put there first to show whether a copy replaces the clipboard's contents or
    // adds to them.
    clipboard->setText("before");
    ASSERT_TRUE(CopyEmfToClipboard(doc, error)) << error.toStdString();
    // Rendered again for the comparison, which holds only while rendering the same document gives
    // the same bytes.
    const QByteArray emf = renderEmfPicture(doc, error);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText()); // replaced, not added to
    // Every name in emfMimeTypes() must hold the same bytes, not just the first.
    for (const QString& type : emfMimeTypes())
        EXPECT_EQ(data->data(type), emf) << type.toStdString();

    ASSERT_TRUE(CopyWmfToClipboard(doc, error)) << error.toStdString();
    const QByteArray wmf = renderWmfPicture(doc, error);
    data = clipboard->mimeData();
    for (const QString& type : wmfMimeTypes())
        EXPECT_EQ(data->data(type), wmf) << type.toStdString();
    // The WMF copy replaces the whole mime data, so the EMF bytes from the copy before are gone.
    EXPECT_TRUE(data->data("image/emf").isEmpty());

    ASSERT_TRUE(CopyBmpToClipboard(doc, error)) << error.toStdString();
    data = clipboard->mimeData();
    // The bitmap is offered as an image, and its "image/bmp" form is a BMP file starting with the
    // "BM" signature.
    EXPECT_TRUE(data->hasImage());
    const QByteArray bmp = data->data("image/bmp");
    EXPECT_EQ(bmp.left(2), "BM");
    // In a BMP file the bits-per-pixel field is at byte 28: the 14-byte file header, then 14 bytes
    // into the info header.
    EXPECT_EQ(bmp[28], 1); // one bit per pixel
    // 7 x 22 by 4 x 22 gives 154 x 88, the sample diagram's full size.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(154, 88));
}

} // namespace
} // namespace quon
